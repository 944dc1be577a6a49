#include "backends/web/dom_mouse.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// A notch in each of WheelEvent's units (pixels, lines, pages).
constexpr double notch_size[] = {100, 3, 1};
// More than any wheel turns between two events; a wild delta steps no further.
constexpr double most_notches = 10;
// Larger than any page's canvas in device pixels; sizes beyond it are not a page's.
constexpr double largest = 1 << 20;

// The screen position under the pointer. The canvas shows the screen over its whole box;
// the position is taken in device pixels, as the screen's pixels are drawn on them.
std::optional<MouseEvent> screen_position(MouseAction action, const DomPointer& at) {
  const double ratio = at.pixel_ratio > 0 && at.pixel_ratio < largest ? at.pixel_ratio : 1;
  const double width = at.width * ratio, height = at.height * ratio;
  if (!(width >= 1 && height >= 1 && width < largest && height < largest)) return std::nullopt;
  const double x = std::floor(at.x * ratio), y = std::floor(at.y * ratio);
  if (!(x >= 0 && y >= 0 && x < width && y < height)) return std::nullopt;
  const ShownScreen shown{0, 0, static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
  return screen_event(action, static_cast<int>(x), static_cast<int>(y), shown);
}

}  // namespace

std::vector<int> mouse_codes(const DomPress& press) {
  if (press.button != 0) return {};
  // A press that is not counted in a series (detail 0, a synthetic event) is a click.
  const bool second = press.detail > 0 && press.detail % 2 == 0;
  const auto event = screen_position(second ? MouseAction::double_click : MouseAction::click, press.at);
  if (!event) return {};
  return {mouse_code(*event)};
}

std::vector<int> DomWheelNotches::mouse_codes(const DomWheel& wheel) {
  const bool known_unit = wheel.delta_mode >= 0 && wheel.delta_mode <= 2;
  if (!known_unit || wheel.delta_y == 0 || !std::isfinite(wheel.delta_y)) return {};
  const double notches = wheel.delta_y / notch_size[wheel.delta_mode];
  const auto event = screen_position(notches < 0 ? MouseAction::wheel_up : MouseAction::wheel_down, wheel.at);
  if (!event) return {};
  // A turn the other way starts afresh.
  pending_ = (pending_ < 0) == (notches < 0) ? pending_ + notches : notches;
  if (std::abs(pending_) < 0.5) return {};
  const long count = std::lround(std::min(std::abs(pending_), most_notches));
  pending_ = 0;
  return std::vector<int>(static_cast<std::size_t>(count), mouse_code(*event));
}

}  // namespace platform
