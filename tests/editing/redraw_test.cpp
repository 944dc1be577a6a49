// How each kind of edit asks the team screen for a redraw: the area it clears, and the
// switches it leaves for the next row pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editing/redraw.h"
#include "editing_fixture.h"

namespace editing_test {
namespace {

using editing::Edit;

// The screen keeps these switches as int16_t; ints here let a case be written in braces without
// narrowing, and the defaulted == compares all three at once.
struct Switches {
  int verandering, getalver, natver;
  bool operator==(const Switches&) const = default;
};
// GoogleTest finds this through the argument's namespace; without it a failed comparison would
// print the raw bytes of the struct.
void PrintTo(const Switches& s, std::ostream* os) {
  *os << "{" << s.verandering << ", " << s.getalver << ", " << s.natver << "}";
}

// The trace is the complete list of drawing lines the edit may cause, so an empty one demands that
// nothing is drawn.
struct RedrawCase {
  const char* name;
  Edit edit;
  editing::Cell at;
  Switches before, after;
  std::vector<std::string> trace;
};
void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

// Player rows lie 20 pixels apart from 77 on: row 4 clears 77 + 4 * 20 = 157 to 169, and row 15
// clears 377 to 389. The column decides the left and right edges.
const RedrawCase redraw_cases[] = {
    {"a move lowers every switch and clears nothing", Edit::cursor_move, {3, 4}, {1, 1, 1}, {0, 0, 0}, {}},
    {"a skill asks for the skills", Edit::field, {3, 4}, {0, 0, 0}, {1, 1, 0}, {"bar 487 157 509 169 0"}},
    {"a nationality asks for the nationalities", Edit::field, {-4, 2}, {0, 0, 0}, {1, 0, 1}, {"bar 175 117 201 129 0"}},
    {"a name asks for the rows alone", Edit::field, {-5, 0}, {0, 0, 0}, {1, 0, 0}, {"bar 0 77 175 89 0"}},
    {"a kit field is no skill, whatever its column", Edit::field, {-3, 16}, {0, 0, 0}, {1, 0, 0},
     {"bar 149 418 245 429 0"}},
    {"the club name clears one pixel wider than its cursor", Edit::field, {0, -3}, {0, 0, 0}, {1, 0, 0},
     {"bar 99 0 229 9 0"}},
    {"a field leaves raised switches raised", Edit::field, {-5, 0}, {1, 1, 1}, {1, 1, 1}, {"bar 0 77 175 89 0"}},
    {"a price clears the label of its row", Edit::price, {3, 5}, {0, 0, 0}, {1, 0, 0}, {"bar 262 177 305 189 0"}},
    {"a player row asks for everything in every row", Edit::player_row, {-5, 15}, {0, 0, 0}, {1, 1, 1},
     {"bar 0 377 679 389 0"}},
};

class Redraw : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(Redraw, ClearsTheAreaOfTheEditAndRaisesItsSwitches) {
  const RedrawCase& c = GetParam();
  EditorState s = make_state();
  s.screen.verandering = static_cast<int16_t>(c.before.verandering);
  s.screen.getalver = static_cast<int16_t>(c.before.getalver);
  s.screen.natver = static_cast<int16_t>(c.before.natver);
  // Starts at 1 because a club change leaves 0 here, so a smaller edit that wrongly took that path
  // would show.
  s.screen.eenkeerprijs = 1;
  test_support::start_screen();
  editing::redraw_after(s, c.edit, c.at);
  EXPECT_EQ(test_support::trace_lines(), c.trace);
  EXPECT_EQ((Switches{s.screen.verandering, s.screen.getalver, s.screen.natver}), c.after);
  EXPECT_EQ(s.screen.eenkeerprijs, 1) << "only a new club draws the price total again";
}

INSTANTIATE_TEST_SUITE_P(Edits, Redraw, ::testing::ValuesIn(redraw_cases));

// A club changed whole is drawn again as when it was opened: cleared screen, cursor home,
// every switch up and the price total to come.
TEST(RedrawClub, DrawsTheScreenAgainAsOnEntry) {
  EditorState s = make_state(4, 7);
  // All switches go down and the cursor starts at (4, 7), away from home, so the expected ones and
  // zeros must come from the call itself.
  s.screen.verandering = s.screen.getalver = s.screen.natver = 0;
  test_support::start_screen();
  editing::redraw_after(s, Edit::club);
  const std::vector<std::string>& trace = test_support::trace_lines();
  // front() on an empty vector is undefined, so an empty trace has to end the test here.
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "clear");
  EXPECT_EQ((Switches{s.screen.verandering, s.screen.getalver, s.screen.natver}), (Switches{1, 1, 1}));
  EXPECT_EQ(s.screen.eenkeerprijs, 0);
  EXPECT_EQ(s.cursor.x, 0);
  EXPECT_EQ(s.cursor.y, 0);
}

}  // namespace
}  // namespace editing_test
