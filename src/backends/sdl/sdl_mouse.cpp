/*
 * Turns a left press or wheel turn into the integer codes that wait in the same queue as key
 * bytes. The geometry is sampled first; the position is then scaled from window units to output
 * pixels and mapped through the image rectangle. When that mapping yields no event, no code comes
 * out.
 */
#include "backends/sdl/sdl_mouse.h"

#include <cstdlib>

namespace platform {

namespace {

// A window position in output pixels.
std::optional<MouseEvent> at_window(MouseAction action, int x, int y, const WindowGeometry& g) {
  // Guards the divisions below. With a 640-wide window over 1280 output pixels, x = 100 becomes
  // 200.
  if (g.window_w <= 0 || g.window_h <= 0) return std::nullopt;
  const long px = static_cast<long>(x) * g.output_w / g.window_w;
  const long py = static_cast<long>(y) * g.output_h / g.window_h;
  return screen_event(action, static_cast<int>(px), static_cast<int>(py), g.shown);
}

}  // namespace

WindowGeometry window_geometry(SDL_Window* window, SDL_Rect (*shown)(int, int)) {
  WindowGeometry g{};
  SDL_GetWindowSize(window, &g.window_w, &g.window_h);
  SDL_GetWindowSizeInPixels(window, &g.output_w, &g.output_h);
  const SDL_Rect r = shown(g.output_w, g.output_h);
  g.shown = {r.x, r.y, r.w, r.h};
  return g;
}

std::vector<int> mouse_codes(const SDL_Event& event, const WindowGeometry& geometry) {
  std::vector<int> codes;
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    // SDL counts the clicks of a quick series: the second of each pair completes a double.
    const MouseAction action = event.button.clicks % 2 == 0 ? MouseAction::double_click : MouseAction::click;
    if (auto m = at_window(action, event.button.x, event.button.y, geometry)) codes.push_back(mouse_code(*m));
  } else if (event.type == SDL_MOUSEWHEEL) {
    int notches = event.wheel.y;
    // A flipped wheel reports its amounts with the opposite sign.
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    const MouseAction action = notches > 0 ? MouseAction::wheel_up : MouseAction::wheel_down;
    if (auto m = at_window(action, event.wheel.mouseX, event.wheel.mouseY, geometry)) {
      // A purely horizontal turn has y = 0, so the list stays empty whatever action was chosen.
      codes.assign(static_cast<std::size_t>(std::abs(notches)), mouse_code(*m));
    }
  }
  return codes;
}

}  // namespace platform
