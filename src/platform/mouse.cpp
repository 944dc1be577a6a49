// Mouse events as input codes, and the translation of a backend's output pixels to the
// screen's positions.
#include "platform/mouse.h"

#include "platform/graphics.h"

namespace platform {

namespace {

// Above every key byte: a marker bit, the action, and the position in ten bits each.
constexpr int mouse_marker = 1 << 24;
constexpr int position_bits = 10;
constexpr int position_mask = (1 << position_bits) - 1;

}  // namespace

int mouse_code(const MouseEvent& event) {
  return mouse_marker | static_cast<int>(event.action) << (2 * position_bits) |
         (event.y & position_mask) << position_bits | (event.x & position_mask);
}

std::optional<MouseEvent> mouse_of_code(int code) {
  if ((code & mouse_marker) == 0) return std::nullopt;
  const auto action = static_cast<MouseAction>((code >> (2 * position_bits)) & 3);
  return MouseEvent{action, code & position_mask, (code >> position_bits) & position_mask};
}

std::optional<MouseEvent> screen_event(MouseAction action, int x, int y, const ShownScreen& shown) {
  if (shown.width <= 0 || shown.height <= 0) return std::nullopt;
  if (x < shown.left || y < shown.top || x >= shown.left + shown.width || y >= shown.top + shown.height) {
    return std::nullopt;
  }
  // Whole-number arithmetic: every output pixel of a scaled screen pixel maps back to it.
  const long sx = static_cast<long>(x - shown.left) * screen_width / shown.width;
  const long sy = static_cast<long>(y - shown.top) * screen_height / shown.height;
  return MouseEvent{action, static_cast<int>(sx), static_cast<int>(sy)};
}

}  // namespace platform
