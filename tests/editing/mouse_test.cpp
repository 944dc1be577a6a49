// The mouse on the team screen as cursor moves and keys: a wheel notch steps a value and
// never a name, where a "+" or "-" would start the name entry; a click on a name starts it.
#include "editing/mouse.h"

#include <gtest/gtest.h>

#include <optional>

#include "editing_fixture.h"
#include "platform/keys.h"

namespace editing_test {
namespace {

using platform::MouseAction;

struct MouseCase {
  const char* what;
  MouseAction action;
  int px, py;
  std::optional<editing::MouseMove> move;
};

const MouseCase mouse_cases[] = {
    {"wheel up over a skill", MouseAction::wheel_up, 490, 180, editing::MouseMove{{3, 5}, '+'}},
    {"wheel down over a skill", MouseAction::wheel_down, 490, 180, editing::MouseMove{{3, 5}, '-'}},
    {"wheel up over a player's name", MouseAction::wheel_up, 50, 120, std::nullopt},
    {"wheel down over a player's name", MouseAction::wheel_down, 50, 120, std::nullopt},
    {"wheel up over the coach", MouseAction::wheel_up, 200, 14, std::nullopt},
    {"wheel down over the club name", MouseAction::wheel_down, 150, 3, std::nullopt},
    {"click on a player's name", MouseAction::click, 50, 120,
     editing::MouseMove{{editing::name_column, 2}, platform::keys::enter}},
    {"click on the coach", MouseAction::click, 200, 14, editing::MouseMove{{0, -2}, platform::keys::enter}},
    {"click on the club name", MouseAction::click, 150, 3, editing::MouseMove{{0, -3}, platform::keys::enter}},
};

TEST(TeamMouse, TheWheelStepsValuesAndNeverStartsTheNameEntry) {
  const EditorState s = make_state();
  for (const MouseCase& c : mouse_cases) {
    SCOPED_TRACE(c.what);
    const std::optional<editing::MouseMove> move = editing::team_mouse(s, {c.action, c.px, c.py});
    ASSERT_EQ(move.has_value(), c.move.has_value());
    if (!move) continue;
    EXPECT_EQ(move->cell.x, c.move->cell.x);
    EXPECT_EQ(move->cell.y, c.move->cell.y);
    EXPECT_EQ(move->key, c.move->key);
  }
}

}  // namespace
}  // namespace editing_test
