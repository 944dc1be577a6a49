// The browser edition's mouse translation: a press or a wheel turn on the page's canvas,
// at any scale of the canvas and pixel ratio of the display, gives the editor the event at
// the screen position under the pointer.
#include "backends/web/dom_mouse.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using platform::DomPointer;
using platform::DomPress;
using platform::DomWheel;
using platform::DomWheelNotches;
using platform::mouse_code;
using platform::MouseAction;

// The canvas at scale 1 on an ordinary display, and at scale 2 on a display of 1.5 device
// pixels per CSS pixel (3 device pixels a screen pixel).
DomPointer plain(double x, double y) { return {x, y, 640, 480, 1}; }
DomPointer dense(double x, double y) { return {x, y, 1280, 960, 1.5}; }

// The count is the number of equal codes wanted, one for each notch; a press uses the default of
// one.
std::vector<int> codes(MouseAction action, int x, int y, int count = 1) {
  return std::vector<int>(count, mouse_code({action, x, y}));
}

TEST(DomMouse, PressesLandOnTheScreenPixelUnderThePointer) {
  // On the dense canvas 974 * 1.5 is device pixel 1461, and 1461 / 3 = 487; 973.9 falls in device
  // pixel 1460 and so in screen pixel 486. A position of -0.2 must round down to -1, since cutting
  // it towards zero would hit row 0. Even press counts are double clicks, odd ones and zero are
  // single clicks.
  const struct {
    const char* name;
    DomPress press;
    std::vector<int> expected;
  } cases[] = {
      {"top-left corner", {plain(0, 0), 0, 1}, codes(MouseAction::click, 0, 0)},
      {"bottom-right corner", {plain(639.9, 479.9), 0, 1}, codes(MouseAction::click, 639, 479)},
      {"right of the screen", {plain(640, 10), 0, 1}, {}},
      {"above the screen", {plain(10, -0.2), 0, 1}, {}},
      {"scaled, first device pixel of 487,177", {dense(974, 354), 0, 1}, codes(MouseAction::click, 487, 177)},
      {"scaled, last device pixel of 487,177", {dense(975.9, 355.9), 0, 1}, codes(MouseAction::click, 487, 177)},
      {"scaled, the device pixel before 487,177", {dense(973.9, 353.9), 0, 1}, codes(MouseAction::click, 486, 176)},
      {"scaled, bottom-right corner", {dense(1279.9, 959.9), 0, 1}, codes(MouseAction::click, 639, 479)},
      {"no pixel ratio reported", {{975, 355, 1280, 960, 0}, 0, 1}, codes(MouseAction::click, 487, 177)},
      {"a canvas not laid out", {{0, 0, 0, 0, 1}, 0, 1}, {}},
      {"second press of a pair", {plain(20, 35), 0, 2}, codes(MouseAction::double_click, 20, 35)},
      {"third press", {plain(20, 35), 0, 3}, codes(MouseAction::click, 20, 35)},
      {"fourth press", {plain(20, 35), 0, 4}, codes(MouseAction::double_click, 20, 35)},
      {"a press not counted", {plain(20, 35), 0, 0}, codes(MouseAction::click, 20, 35)},
      {"middle button", {plain(20, 35), 1, 1}, {}},
      {"secondary button", {plain(20, 35), 2, 2}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::mouse_codes(c.press), c.expected) << c.name;
}

TEST(DomMouse, WheelEventsGiveOneEventANotch) {
  const auto up = [](int count) { return codes(MouseAction::wheel_up, 469, 229, count); };
  const auto down = [](int count) { return codes(MouseAction::wheel_down, 469, 229, count); };
  // 939 / 2 and 459 / 2 round down to the 469 and 229 that up and down expect.
  const DomPointer at = dense(939, 459);
  const std::vector<int> none;
  // The last number of a turn is the unit: 0 for pixels, 1 for lines, 2 for pages. Small pixel
  // deltas add up, so three of 20 make a notch. After 40 one way, turns of -40 and -20 reach a
  // notch only because the 40 was dropped; a plain sum would stand at -20. The huge delta shows
  // the cap of ten notches for one event.
  const struct {
    const char* name;
    std::vector<DomWheel> turns;  // in order, into one translation
    // One inner list for each turn, so the test also sees at which turn a notch falls.
    std::vector<std::vector<int>> expected;
  } cases[] = {
      {"a notch in pixels, away and towards", {{at, -100, 0}, {at, 100, 0}}, {up(1), down(1)}},
      {"a smaller notch in pixels", {{at, -53, 0}}, {up(1)}},
      {"a notch in lines, in pages", {{at, 3, 1}, {at, -1, 2}}, {down(1), up(1)}},
      {"two notches in one event", {{at, 200, 0}, {at, -6, 1}}, {down(2), up(2)}},
      {"a touchpad's small deltas",
       {{at, 20, 0}, {at, 20, 0}, {at, 20, 0}, {at, 20, 0}, {at, 20, 0}},
       {none, none, down(1), none, none}},
      {"a turn the other way drops the part notch",
       {{at, 40, 0}, {at, -40, 0}, {at, -20, 0}},
       {none, none, up(1)}},
      {"a wild delta", {{at, 1e12, 0}}, {down(10)}},
      {"sideways, unknown unit, not a number",
       {{at, 0, 0}, {at, 3, 7}, {at, std::numeric_limits<double>::quiet_NaN(), 0}},
       {none, none, none}},
      {"outside the screen", {{dense(-1, 459), -100, 0}, {dense(939, 960), -100, 0}}, {none, none}},
  };
  for (const auto& c : cases) {
    // The object carries the part notch from turn to turn, so each case needs a fresh one.
    DomWheelNotches wheel;
    std::vector<std::vector<int>> got;
    for (const DomWheel& turn : c.turns) got.push_back(wheel.mouse_codes(turn));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
