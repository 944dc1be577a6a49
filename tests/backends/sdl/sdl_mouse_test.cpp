// The window backend's mouse translation: SDL's events to positions of the screen.
#include "backends/sdl/sdl_mouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Builds SDL button and wheel events by hand and checks the codes that mouse_codes makes of them
// for one window geometry. Positions go in as window units and must come out as screen pixels,
// with one code for each click or wheel notch and an empty list for events that don't count.
SDL_Event button(int x, int y, Uint8 clicks, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = which;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event wheel(int notches, int x, int y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  // A flipped direction reverses the sign's meaning, so one notch of +1 is expected as wheel_down.
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  return e;
}

TEST(MouseWindow, SdlEventsBecomeScreenEvents) {
  // A window of 750x550 units drawn at twice the pixels (a high-density display).
  const WindowGeometry g{750, 550, 1500, 1100, {110, 70, 1280, 960}};
  // The picture starts at pixel (110, 70), which is unit (55, 35). Back again: unit 425 is pixel
  // 850, and (850 - 110) / 2 = 370. Unit 20 is pixel 40, left of the picture.
  const int at_370_180 = 55 + 370, at_y = 35 + 180;  // window units of screen (370, 180)
  const struct {
    const char* name;
    SDL_Event event;
    std::vector<int> codes;
  } cases[] = {
      {"click", button(at_370_180, at_y, 1), {mouse_code({MouseAction::click, 370, 180})}},
      {"double click", button(at_370_180, at_y, 2), {mouse_code({MouseAction::double_click, 370, 180})}},
      {"third click", button(at_370_180, at_y, 3), {mouse_code({MouseAction::click, 370, 180})}},
      {"right button", button(at_370_180, at_y, 1, SDL_BUTTON_RIGHT), {}},
      {"on the bar", button(20, at_y, 1), {}},
      {"wheel up, two notches", wheel(2, at_370_180, at_y), std::vector<int>(2, mouse_code({MouseAction::wheel_up, 370, 180}))},
      {"wheel down", wheel(-1, at_370_180, at_y), {mouse_code({MouseAction::wheel_down, 370, 180})}},
      {"wheel flipped", wheel(1, at_370_180, at_y, true), {mouse_code({MouseAction::wheel_down, 370, 180})}},
  };
  for (const auto& c : cases) EXPECT_EQ(mouse_codes(c.event, g), c.codes) << c.name;
}

}  // namespace
}  // namespace platform
