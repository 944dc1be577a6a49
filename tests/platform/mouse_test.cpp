// The mouse's way in: the reading functions the screens use, and taking a window's scale
// and letterbox out of its positions.
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <utility>

#include "backends/headless/headless.h"
#include "platform/console.h"
#include "support/screen.h"

namespace platform {
namespace {

TEST(MouseInput, GetchPassesOverTheMouseAndReadInputSeesIt) {
  test_support::start_headless("a <Click:10,20> b <WheelUp:1,2> <DoubleClick:3,4> c");
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(getch(), 'b');
  const Input wheel = read_input();
  ASSERT_TRUE(wheel.mouse);
  EXPECT_EQ(wheel.mouse->action, MouseAction::wheel_up);
  EXPECT_EQ(wheel.mouse->x, 1);
  EXPECT_EQ(wheel.mouse->y, 2);
  // A double click counts once as "any key"; a given-back byte comes before everything.
  EXPECT_EQ(getch_or_click(), clicked);
  ungetch('z');
  EXPECT_TRUE(kbhit());
  EXPECT_EQ(read_input().key, 'z');
  EXPECT_EQ(getch_or_click(), 'c');
  EXPECT_TRUE(headless_keys_used_up());
}

TEST(MouseInput, CodesKeepTheEventAndLieAboveTheKeyBytes) {
  for (MouseAction a : {MouseAction::click, MouseAction::double_click, MouseAction::wheel_up, MouseAction::wheel_down}) {
    for (auto [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{320, 7}}) {
      const int code = mouse_code({a, x, y});
      EXPECT_GT(code, 255);
      const auto back = mouse_of_code(code);
      ASSERT_TRUE(back);
      EXPECT_EQ(back->action, a);
      EXPECT_EQ(back->x, x);
      EXPECT_EQ(back->y, y);
    }
  }
  EXPECT_FALSE(mouse_of_code(0));
  EXPECT_FALSE(mouse_of_code(255));
}

// The letterboxed window of 1500x1100 shows the screen twice its size from (110, 70).
TEST(MouseWindow, ScaleAndLetterboxAreTakenOut) {
  const ShownScreen shown{110, 70, 1280, 960};
  const struct {
    int x, y;
    bool inside;
    int sx, sy;
  } cases[] = {
      {110, 70, true, 0, 0},     {111, 71, true, 0, 0},     {112, 70, true, 1, 0},
      {1389, 1029, true, 639, 479}, {109, 500, false, 0, 0}, {1390, 500, false, 0, 0},
      {500, 69, false, 0, 0},    {500, 1030, false, 0, 0},  {110 + 2 * 370, 70 + 2 * 180, true, 370, 180},
  };
  for (const auto& c : cases) {
    const auto m = screen_event(MouseAction::click, c.x, c.y, shown);
    ASSERT_EQ(m.has_value(), c.inside) << c.x << "," << c.y;
    if (!m) continue;
    EXPECT_EQ(m->x, c.sx) << c.x;
    EXPECT_EQ(m->y, c.sy) << c.y;
  }
}

}  // namespace
}  // namespace platform
