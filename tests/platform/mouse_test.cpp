// The mouse's way in: key-script tokens, the reading functions the screens use, and the
// window backend's translation of window positions to screen positions.
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/sdl_mouse.h"

namespace platform {
namespace {

// A script entry as text: a byte as its number, a mouse event as "action@x,y".
std::string spelt(const ScriptKey& k) {
  if (!k.mouse) return std::to_string(k.byte);
  const char* actions[] = {"click", "double", "up", "down"};
  return std::string(actions[static_cast<int>(k.mouse->action)]) + "@" + std::to_string(k.mouse->x) + "," +
         std::to_string(k.mouse->y);
}

std::vector<std::string> spelt(const std::vector<ScriptKey>& keys) {
  std::vector<std::string> out;
  for (const ScriptKey& k : keys) out.push_back(spelt(k));
  return out;
}

TEST(MouseScript, TokensGiveMouseEventsAmongTheKeys) {
  const struct {
    const char* script;
    std::vector<std::string> entries;
  } cases[] = {
      {"<Ctrl+Z> <ctrl+y> <Ctrl+Z*2>", {"26", "25", "26", "26"}},
      {"a <Click:0,0> b", {"97", "click@0,0", "98"}},
      {"<DoubleClick:639,479>", {"click@639,479", "double@639,479"}},
      {"<WheelUp:5,6*3> <wheeldown:7,8>", {"up@5,6", "up@5,6", "up@5,6", "down@7,8"}},
      {"\"<Click:1,1>\"", {"60", "67", "108", "105", "99", "107", "58", "49", "44", "49", "62"}},
  };
  for (const auto& c : cases) EXPECT_EQ(spelt(parse_key_script(c.script)), c.entries) << c.script;

  const ScriptKey after_idle = parse_key_script("<Idle:40> <Click:3,4>").at(0);
  EXPECT_EQ(after_idle.idle_ms, 40);
}

TEST(MouseScript, PositionsOutsideTheScreenAreErrors) {
  for (const char* bad : {"<Click:640,0>", "<Click:0,480>", "<WheelUp:1>", "<DoubleClick:-1,2>", "<Click:1,2,3>",
                          "<Click:>", "<WheelDown:a,b>"}) {
    try {
      parse_key_script(bad);
      ADD_FAILURE() << bad << " parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("1:1: bad position"), std::string::npos) << e.what();
    }
  }
}

TEST(MouseInput, GetchPassesOverTheMouseAndReadInputSeesIt) {
  headless_start("a <Click:10,20> b <WheelUp:1,2> <DoubleClick:3,4> c");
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
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  return e;
}

TEST(MouseWindow, SdlEventsBecomeScreenEvents) {
  // A window of 750x550 units drawn at twice the pixels (a high-density display).
  const WindowGeometry g{750, 550, 1500, 1100, {110, 70, 1280, 960}};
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
