// The team screen's key pass: cursor moves, value stepping and the keys that change nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/teamscreen.h"
#include "editing/keypass.h"
#include "editing_fixture.h"

namespace editing_test {
namespace {

using Trace = std::vector<std::string>;

// ---- cursor moves -----------------------------------------------------------------------

struct MoveCase {
  const char* name;
  // Columns on a player row: -5 name, -4 nationality, -3 shirt number, -2 position, -1 skin, 0 to
  // 6 the skills from passing to finishing. Rows: -3 club name, -2 coach, -1 formation, 0 to 15
  // the players, 16 to 20 the kit, where -3 is home and -2 is away.
  int x, y;
  const char* keys;
  int x_after, y_after;
  // These switches ask the next draw cycle for a redraw. A pure move leaves all three at 0. A key
  // that clears its field sets verandering, and with it getalver in a skill column or natver in
  // the nationality column.
  int verandering, getalver, natver;  // after the last pass
  // Each pass frames the field in colour 4 and takes the frame away in colour 0; a bar follows
  // only when the key was not a move. A skill field starts at x = 367 + 40 * column and y = 77 +
  // 20 * row, so column 6 of row 0 gives 607 and 77. Kit rows start at 418 and lie 10 apart.
  Trace trace;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Where a script ends in Escape, the second pass frames the field the move arrived at. Moving down
// into the kit replaces the column by -3 or -2, so finishing in row 15 leads to the away kit and
// its old column is lost, while the header rows keep it. Right on the away kit counts as a move
// although it stays in place: its pass has no clearing bar.
const MoveCase move_cases[] = {
    {"down from a skill draws only the cursor", 0, 0, "<Down>", 0, 1, 0, 0, 0,
     {"rect 367 77 389 89 4", "rect 367 77 389 89 0"}},
    {"up blocked on the club name clears one pixel wider", 2, -3, "<Up>", 2, -3, 1, 0, 0,
     {"rect 99 0 228 9 4", "rect 99 0 228 9 0", "bar 99 0 229 9 0"}},
    {"down blocked on the last kit row", -2, 20, "<Down>", -2, 20, 1, 0, 0,
     {"rect 249 458 345 469 4", "rect 249 458 345 469 0", "bar 249 458 345 469 0"}},
    {"left blocked on a player name", -5, 3, "<Left>", -5, 3, 1, 0, 0,
     {"rect 0 137 175 149 4", "rect 0 137 175 149 0", "bar 0 137 175 149 0"}},
    {"right blocked on finishing asks for the skills", 6, 0, "<Right>", 6, 0, 1, 1, 0,
     {"rect 607 77 629 89 4", "rect 607 77 629 89 0", "bar 607 77 629 89 0"}},
    {"an extended key that is no move goes on as its scan code", -4, 0, "<0x00> <0x3B>", -4, 0,
     1, 0, 1, {"rect 175 77 201 89 4", "rect 175 77 201 89 0", "bar 175 77 201 89 0"}},
    {"from the name column of row 15 down to the home kit", -5, 15, "<Down> <Esc>", -3, 16, 1,
     0, 0,
     {"rect 0 377 175 389 4", "rect 0 377 175 389 0", "rect 149 418 245 429 4",
      "rect 149 418 245 429 0", "bar 149 418 245 429 0"}},
    {"from the shirt number of row 15 down to the home kit", -3, 15, "<Down> <Esc>", -3, 16, 1,
     0, 0,
     {"rect 202 377 224 389 4", "rect 202 377 224 389 0", "rect 149 418 245 429 4",
      "rect 149 418 245 429 0", "bar 149 418 245 429 0"}},
    {"from the position of row 15 down to the away kit", -2, 15, "<Down> <Esc>", -2, 16, 1, 0,
     0,
     {"rect 233 377 255 389 4", "rect 233 377 255 389 0", "rect 249 418 345 429 4",
      "rect 249 418 345 429 0", "bar 249 418 345 429 0"}},
    {"from finishing of row 15 down to the away kit", 6, 15, "<Down> <Esc>", -2, 16, 1, 0, 0,
     {"rect 607 377 629 389 4", "rect 607 377 629 389 0", "rect 249 418 345 429 4",
      "rect 249 418 345 429 0", "bar 249 418 345 429 0"}},
    {"home kit up to the shirt number", -3, 16, "<Up> <Esc>", -3, 15, 1, 0, 0,
     {"rect 149 418 245 429 4", "rect 149 418 245 429 0", "rect 202 377 224 389 4",
      "rect 202 377 224 389 0", "bar 202 377 224 389 0"}},
    {"away kit up to the position", -2, 16, "<Up> <Esc>", -2, 15, 1, 0, 0,
     {"rect 249 418 345 429 4", "rect 249 418 345 429 0", "rect 233 377 255 389 4",
      "rect 233 377 255 389 0", "bar 233 377 255 389 0"}},
    {"right on the away kit stays on the away kit", -2, 17, "<Right> <Esc>", -2, 17, 1, 0, 0,
     {"rect 249 428 345 439 4", "rect 249 428 345 439 0", "rect 249 428 345 439 4",
      "rect 249 428 345 439 0", "bar 249 428 345 439 0"}},
    {"the header rows keep the column", 5, 0, "<Up> <Up> <Up> <Down> <Down> <Down>", 5, 0, 0, 0,
     0,
     {"rect 567 77 589 89 4", "rect 567 77 589 89 0", "rect 99 23 147 33 4",
      "rect 99 23 147 33 0", "rect 99 8 275 18 4", "rect 99 8 275 18 0", "rect 99 0 228 9 4",
      "rect 99 0 228 9 0", "rect 99 8 275 18 4", "rect 99 8 275 18 0", "rect 99 23 147 33 4",
      "rect 99 23 147 33 0"}},
};

class Moves : public testing::TestWithParam<MoveCase> {};

TEST_P(Moves, CursorTraceAndSwitches) {
  const MoveCase& c = GetParam();
  SCOPED_TRACE(c.name);
  EditorState s = make_state(c.x, c.y);
  const EditorState before = s;
  Trace trace = run_passes(s, c.keys);
  EXPECT_EQ(trace, c.trace);
  EXPECT_EQ(s.cursor.x, c.x_after);
  EXPECT_EQ(s.cursor.y, c.y_after);
  EXPECT_EQ(s.screen.verandering, c.verandering);
  EXPECT_EQ(s.screen.getalver, c.getalver);
  EXPECT_EQ(s.screen.natver, c.natver);
  // However the cursor moves, and also where it is blocked, the records stay as they were.
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
}

INSTANTIATE_TEST_SUITE_P(KeyPass, Moves, testing::ValuesIn(move_cases));

TEST(KeyPass, EscapeEndsTheScreenAfterClearingTheField) {
  EditorState s = make_state(1, 2);
  Trace trace = run_passes(s, "<Esc>");
  EXPECT_EQ(s.toets, 27);
  EXPECT_EQ(trace, (Trace{"rect 407 117 429 129 4", "rect 407 117 429 129 0",
                          "bar 407 117 429 129 0"}));
  // Escape clears the field like any other key that is not a move, and so it asks for the skills
  // too, although the screen is about to be left.
  EXPECT_EQ(s.screen.getalver, 1);
}

// ---- value stepping ---------------------------------------------------------------------

using FieldRef = unsigned char& (*)(club_info&, int row);

// The member is a template argument, so each field gets a plain function that fits FieldRef.
// Signed and unsigned fields are both read as unsigned char, which lets one table hold them all:
// 255 stands for -1 and 128 for -128 in a signed field.
template <auto member>
unsigned char& player(club_info& c, int row) {
  return reinterpret_cast<unsigned char&>(c.speler[row].*member);
}
// The row is taken only to match FieldRef; a club field does not depend on it.
template <auto member>
unsigned char& club_field(club_info& c, int) {
  return reinterpret_cast<unsigned char&>(c.*member);
}

struct StepCase {
  const char* name;
  int x, y;
  FieldRef field;
  // Written straight into the record, so a case can start from a value outside the field's range.
  unsigned char before;
  bool increase;
  unsigned char after;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// A value wraps only when it stands exactly on the limit in the direction of the step; any other
// value moves by one, even outside the range. So formation 11 goes up to 0 but 20 goes to 21, and
// skin 2 goes to 0 but 5 to 6. Nationality 255 reaches 0 by byte overflow, not by the wrap at 152.
const StepCase step_cases[] = {
    {"skill 15 up wraps to 0", 0, 3, player<&speler_info::passing>, 15, true, 0},
    {"skill 0 down wraps to 15", 6, 3, player<&speler_info::finishing>, 0, false, 15},
    {"skill steps by one", 1, 3, player<&speler_info::shooting>, 7, true, 8},
    {"shirt 1 down wraps to 16", -3, 3, player<&speler_info::rugnummer>, 1, false, 16},
    {"shirt 16 up wraps to 1", -3, 3, player<&speler_info::rugnummer>, 16, true, 1},
    {"shirt 0 down is below its range and steps to 255", -3, 3,
     player<&speler_info::rugnummer>, 0, false, 255},
    {"nationality 152 up wraps to 0", -4, 3, player<&speler_info::nationaliteit>, 152, true, 0},
    {"nationality 0 down wraps to 152", -4, 3, player<&speler_info::nationaliteit>, 0, false,
     152},
    {"nationality 255 up steps to 0", -4, 3, player<&speler_info::nationaliteit>, 255, true, 0},
    {"nationality 200 down steps back towards the range", -4, 3,
     player<&speler_info::nationaliteit>, 200, false, 199},
    {"position 7 up wraps to 0", -2, 3, player<&speler_info::plaats>, 7, true, 0},
    {"position 127 up goes on to -128", -2, 3, player<&speler_info::plaats>, 127, true, 128},
    {"skin 2 up wraps to 0", -1, 3, player<&speler_info::kleur>, 2, true, 0},
    {"skin 5 up does not wrap", -1, 3, player<&speler_info::kleur>, 5, true, 6},
    {"skin 5 down steps back into the range", -1, 3, player<&speler_info::kleur>, 5, false, 4},
    {"skin -1 up reaches 0", -1, 3, player<&speler_info::kleur>, 255, true, 0},
    {"home shirt 3 up wraps to 0", -3, 16, club_field<&club_info::thuisshirt>, 3, true, 0},
    {"away shirt 0 down wraps to 3", -2, 16, club_field<&club_info::uitshirt>, 0, false, 3},
    {"away socks 0 down wraps to 9", -2, 20, club_field<&club_info::uitsokken>, 0, false, 9},
    {"second home colour 12 down steps back", -3, 18,
     club_field<&club_info::tweedethuiskleur>, 12, false, 11},
    {"a skill column on a kit row means away", 4, 17, club_field<&club_info::eersteuitkleur>,
     9, true, 0},
    {"the name column on a kit row means home", -5, 19, club_field<&club_info::thuisbroek>, 4,
     true, 5},
    {"formation 11 up wraps to 0", 3, -1, club_field<&club_info::opstelling>, 11, true, 0},
    {"formation 0 down wraps to 11", 3, -1, club_field<&club_info::opstelling>, 0, false, 11},
    {"formation 20 up does not wrap", 3, -1, club_field<&club_info::opstelling>, 20, true, 21},
};

class Steps : public testing::TestWithParam<StepCase> {};

// Each of the three keys of a direction gives the same record and the same drawing.
TEST_P(Steps, EveryKeyOfTheDirectionStepsTheFieldAlone) {
  const StepCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // Indexed by `increase`: false picks the first row, true the second. The underscore and the
  // equals sign share a key with minus and plus on a US keyboard, so Shift makes no difference.
  const char* keys[2][3] = {{"-", "_", "<Ctrl+Down>"}, {"+", "=", "<Ctrl+Up>"}};
  Trace first_trace;
  for (const char* key : keys[c.increase]) {
    SCOPED_TRACE(key);
    EditorState s = make_state(c.x, c.y);
    c.field(s.country.club[0], c.y) = c.before;
    // Copied after the starting value is set, so the two clubs differ in the stepped field alone,
    // and the comparison of whole records catches a step that touches a neighbouring byte.
    EditorState expected = s;
    c.field(expected.country.club[0], c.y) = c.after;

    Trace trace = run_passes(s, key);
    EXPECT_TRUE(same_bytes(s.country.club[0], expected.country.club[0]))
        << "field is " << int(c.field(s.country.club[0], c.y));
    EXPECT_TRUE(same_bytes(s.country.club[1], expected.country.club[1]));
    // Only the row is checked, because a step on the formation row also sets the column to 0.
    EXPECT_EQ(s.cursor.y, c.y);
    // The first key's trace becomes the model for the other two. It is never empty, since each
    // pass draws the cursor frame.
    if (first_trace.empty()) first_trace = trace;
    EXPECT_EQ(trace, first_trace);
  }
}

INSTANTIATE_TEST_SUITE_P(KeyPass, Steps, testing::ValuesIn(step_cases));

TEST(KeyPass, NationalityChangeShowsTheNewCodeAtOnce) {
  EditorState s = make_state(-4, 5);
  s.country.club[0].speler[5].nationaliteit = 152;
  Trace trace = run_passes(s, "+");
  // No draw cycle runs here: the key pass itself clears the old code and writes the new one, 152
  // having wrapped to 0. The nationality field of row 5 starts at y = 77 + 20 * 5 = 177.
  EXPECT_EQ(trace, (Trace{"rect 175 177 201 189 4", "rect 175 177 201 189 0",
                          "bar 175 177 201 189 0", "bar 183 55 205 62 0",
                          text_line(183, 56, 7, "0")}));
  EXPECT_EQ(s.screen.natver, 1);
  EXPECT_EQ(s.screen.getalver, 0);
}

TEST(KeyPass, SkillChangeAsksForTheSkillsAndKitChangeForNeither) {
  EditorState s = make_state(2, 0);
  run_passes(s, "+");
  EXPECT_EQ(s.screen.getalver, 1);
  EXPECT_EQ(s.screen.natver, 0);
  s.cursor.x = -3;
  s.cursor.y = 18;
  // The same state goes on, with getalver still 1 from the skill step, so the 0 below shows that
  // each pass sets the switches afresh.
  run_passes(s, "+");
  EXPECT_EQ(s.screen.getalver, 0);
  EXPECT_EQ(s.screen.natver, 0);
}

// DEFEND puts its dividers at 253 and 353; they are drawn by the key, not by the row pass.
TEST(KeyPass, FormationChangeDrawsTheDividersAndSetsTheColumnTo0) {
  EditorState s = make_state(-5, -1);
  s.country.club[0].opstelling = 0;
  Trace trace = run_passes(s, "-");
  EXPECT_EQ(s.country.club[0].opstelling, 11);
  EXPECT_EQ(s.cursor.x, 0);
  // Stops the test before the index below could run past the end of a short trace.
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[2], "bar 99 23 147 33 0");
  EXPECT_TRUE(contains(trace, "line 0 253 630 253 1"));
  EXPECT_TRUE(contains(trace, "line 0 353 630 353 1"));
}

// ---- keys that change no value ------------------------------------------------------------

struct StillCase {
  const char* name;
  int x, y;
  const char* keys;
  // Only the column is listed; in these cases the cursor does not move.
  int x_after;
  Trace trace_after_clear;  // what follows the cursor and the clearing bar
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

// Two kinds of case: keys that work elsewhere but have no effect on this field, and letters that
// are no commands at all. The swap and sheet keys count in lower case only. The code 15 is the
// fixture's nationality for row 5, 10 + 5.
const StillCase still_cases[] = {
    {"enter on a nationality shows its code", -4, 5, "<Enter>", -4,
     {"bar 183 55 205 62 0", text_line(183, 56, 7, "15")}},
    {"enter on a skill", 2, 5, "<Enter>", 2, {}},
    {"enter on a kit field", -2, 19, "<Enter>", -2, {}},
    {"swap key on the formation row", 4, -1, "c", 4, {}},
    {"swap key on a kit row", -3, 16, "c", -3, {}},
    {"decrease on the club name", -5, -3, "-", -5, {}},
    {"decrease on the coach", 1, -2, "<Ctrl+Down>", 1, {}},
    {"decrease on a player name", -5, 7, "_", -5, {}},
    {"upper-case C is not the swap key", 0, 4, "C", 0, {}},
    {"upper-case P is not the sheet key", 0, 4, "P", 0, {}},
    {"a letter with no meaning", 0, 4, "q", 0, {}},
};

class Still : public testing::TestWithParam<StillCase> {};

TEST_P(Still, NoValueChangesAndOnlyTheFieldIsRedrawn) {
  const StillCase& c = GetParam();
  SCOPED_TRACE(c.name);
  EditorState s = make_state(c.x, c.y);
  const EditorState before = s;
  int sheets = 0;
  Trace trace = run_passes(s, c.keys, &sheets);
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
  // Still 0, so no swap has been started: neither the lower-case key off the player rows nor the
  // upper-case one on a player counts as a first press.
  EXPECT_EQ(s.swap.algedrukt, 0);
  EXPECT_EQ(sheets, 0);
  EXPECT_EQ(s.cursor.x, c.x_after);
  EXPECT_EQ(s.screen.verandering, 1);
  // The first three lines are the frame, its removal and the clearing bar. The length is checked
  // first because begin() + 3 must not lie past the end.
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(Trace(trace.begin() + 3, trace.end()), c.trace_after_clear);
}

INSTANTIATE_TEST_SUITE_P(KeyPass, Still, testing::ValuesIn(still_cases));

TEST(KeyPass, EnterOnTheFormationRedrawsItsDividers) {
  EditorState s = make_state(-2, -1);
  s.country.club[0].opstelling = 0;  // 4-4-2: dividers at 213 and 333
  Trace trace = run_passes(s, "<Enter>");
  EXPECT_EQ(s.country.club[0].opstelling, 0);
  // Enter sets the column to 0 just as a step does, though the formation keeps its value.
  EXPECT_EQ(s.cursor.x, 0);
  EXPECT_TRUE(contains(trace, "line 0 213 630 213 1"));
  EXPECT_TRUE(contains(trace, "line 0 333 630 333 1"));
}

TEST(KeyPass, LowerCasePAsksForTheSheetAndChangesNothing) {
  EditorState s = make_state(3, -2);
  const EditorState before = s;
  int sheets = 0;
  run_passes(s, "p", &sheets);
  // key_pass returns true when the sheet is asked for, and run_passes counts that. The cursor
  // stands on the coach, so the key works outside the player rows too.
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(s.cursor.x, 3);
  EXPECT_EQ(s.cursor.y, -2);
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
}

// ---- with the drawing part of the cycle -----------------------------------------------------

// The switches a key sets make the next row pass redraw the cleared skill; a pure move
// afterwards leaves the next cycle with nothing to draw.
TEST(KeyPass, CyclesRedrawTheChangedSkillAndNothingAfterAMove) {
  EditorState s = make_state();
  s.country.club[0].speler[0].passing = 4;
  // The script is loaded before the screen is entered, and the loop below reads one key in each
  // cycle.
  start_screen("+ <Right> <Esc>");
  display::team_screen_entry(s);
  std::vector<Trace> drawn;
  do {
    // Emptied before each cycle, so every entry of `drawn` holds the lines of one draw_cycle,
    // without those of the entry or of the key pass before it.
    test_support::clear_trace();
    display::draw_cycle(s);
    drawn.push_back(test_support::trace_lines());
    editing::key_pass(s);
  } while (s.toets != 27);

  // One cycle before each of the three keys: the first shows the 4, the second the 5 that the plus
  // key made, and the third follows the pure move and draws nothing. The field that Escape clears
  // is not drawn again, because the loop ends there.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_TRUE(contains(drawn[0], text_line(370, 80, 7, "4")));
  EXPECT_TRUE(contains(drawn[1], text_line(370, 80, 7, "5")));
  EXPECT_TRUE(drawn[2].empty());
  EXPECT_EQ(s.country.club[0].speler[0].passing, 5);
}

}  // namespace
}  // namespace editing_test
