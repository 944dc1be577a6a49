// Undo and redo on the team screen: each kind of change taken back and done again, the
// history's bound, changes across clubs, and redo dropped by a new change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/undo.h"
#include "editing_fixture.h"
#include "teamdata/history.h"

namespace editing_test {
namespace {

using Trace = std::vector<std::string>;

struct Records {
  club_info club0, club1;
  int16_t cheated;
};

Records records_of(const EditorState& s) { return {s.country.club[0], s.country.club[1], s.country.cheated}; }

void expect_records(const EditorState& s, const Records& r, const char* what) {
  EXPECT_TRUE(same_bytes(s.country.club[0], r.club0)) << what;
  EXPECT_TRUE(same_bytes(s.country.club[1], r.club1)) << what;
  EXPECT_EQ(s.country.cheated, r.cheated) << what;
}

struct UndoCase {
  const char* name;
  int x, y;           // the cursor before the edit
  const char* edit;   // the change, then a move away from it
  int field_x, field_y;  // where the cursor goes back to
  const char* note;   // what the note says
  const char* cleared;  // a bar the undo draws to clear the field
};

// The fixture's club A: player r is "PLAYER A<r>", with nationality 10 + r.
const UndoCase undo_cases[] = {
    {"skill", 3, 5, "+ <Up>", 3, 5, "Undone: tackling of PLAYER A05", "bar 487 177 509 189 0"},
    {"nationality", -4, 2, "- <Up>", -4, 2, "Undone: nationality of PLAYER A02", "text 183 56 7 h 1 \"12\""},
    {"shirt number", -3, 0, "- <Down>", -3, 0, "Undone: number of PLAYER A00", "bar 202 77 224 89 0"},
    {"formation", 4, -1, "+ <Up>", 0, -1, "Undone: formation of CLUB A", "bar 99 23 147 33 0"},
    {"kit", -2, 18, "+ <Up>", -2, 18, "Undone: away color 2 of CLUB A", "bar 249 438 345 449 0"},
    {"player name", -5, 4, "<Enter> \"NEW NAME\" <Enter> <Up>", -5, 4, "Undone: name of PLAYER A04",
     "bar 0 157 175 169 0"},
    {"coach", 0, -2, "+ \"BOSS\" <Enter> <Up>", 0, -2, "Undone: coach of CLUB A", "bar 99 8 275 18 0"},
    {"club name", -5, -3, "<Enter> \"NORD 1\" <Enter> <Down>", -4, -3, "Undone: club name of CLUB A",
     "bar 99 0 229 9 0"},
    {"swap", 0, 1, "c <Down*3> c <Right>", 0, 4, "Undone: swap of PLAYER A04", "bar 0 97 679 109 0"},
    {"price", 0, 6, "Z X . . <Esc> <Up>", 0, 6, "Undone: price of PLAYER A06", "bar 262 197 305 209 0"},
    {"cheat mode alone", 0, -1, "Z X <Esc> <Up>", 0, -1, "Undone: money cheat mode", nullptr},
};

class UndoEachChange : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoEachChange, UndoPutsTheRecordsBackAndRedoForward) {
  const UndoCase& c = GetParam();
  teamdata::History history;
  EditorState s = with_history(history, make_state(c.x, c.y));
  const Records unedited = records_of(s);
  run_passes(s, c.edit);
  const Records edited = records_of(s);
  ASSERT_FALSE(same_bytes(edited.club0, unedited.club0) && edited.cheated == unedited.cheated) << "no change made";

  const Trace undo = run_passes(s, "<Ctrl+Z>");
  expect_records(s, unedited, "after the undo");
  EXPECT_EQ(s.cursor.x, c.field_x);
  EXPECT_EQ(s.cursor.y, c.field_y);
  EXPECT_TRUE(contains(undo, text_line(0, 471, 7, c.note))) << c.note;
  if (c.cleared) {
    EXPECT_TRUE(contains(undo, c.cleared)) << c.cleared;
  }
  EXPECT_EQ(s.screen.verandering, 1);

  const Trace redo = run_passes(s, "<Up> <Ctrl+Y>");
  expect_records(s, edited, "after the redo");
  EXPECT_EQ(s.cursor.x, c.field_x);
  EXPECT_EQ(s.cursor.y, c.field_y);
  EXPECT_TRUE(contains(redo, "bar 0 470 367 479 0")) << "the Up clears the note";

  // Nothing more to redo; one undo is left.
  run_passes(s, "<Ctrl+Y>");
  expect_records(s, edited, "after a redo with nothing to redo");
  run_passes(s, "<Ctrl+Z> <Ctrl+Z>");
  expect_records(s, unedited, "after undoing with nothing left");
}

std::string case_name(const ::testing::TestParamInfo<UndoCase>& param) {
  std::string name = param.param.name;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoEachChange, ::testing::ValuesIn(undo_cases), case_name);

TEST(Undo, WithNothingToUndoTheKeysActAsAnyOtherKey) {
  teamdata::History history;
  EditorState s = with_history(history, make_state(2, 3));
  const Trace other = run_passes(s, "<0x01>");
  EditorState t = with_history(history, make_state(2, 3));
  EXPECT_EQ(run_passes(t, "<Ctrl+Z>"), other);
  EXPECT_EQ(run_passes(t, "<Ctrl+Y>"), other);
  EXPECT_TRUE(same_bytes(t.country.club[0], s.country.club[0]));
}

TEST(Undo, ANewChangeDropsWhatThereWasToRedo) {
  teamdata::History history;
  EditorState s = with_history(history, make_state(1, 3));
  const int shooting = s.country.club[0].speler[3].shooting;
  ASSERT_GT(shooting, 0);
  run_passes(s, "+ <Ctrl+Z> - <Ctrl+Y>");
  EXPECT_EQ(s.country.club[0].speler[3].shooting, shooting - 1);
  run_passes(s, "<Ctrl+Z>");
  EXPECT_EQ(s.country.club[0].speler[3].shooting, shooting);
}

// Each cycle takes one change; the oldest go beyond 1000.
TEST(Undo, TheHistoryKeepsTheLastThousandChanges) {
  teamdata::History history;
  EditorState s = with_history(history, make_state(0, 0));
  const int passing = s.country.club[0].speler[0].passing;
  run_passes(s, "<0x2B*1001> <Ctrl+Z*1001>");
  EXPECT_EQ(s.country.club[0].speler[0].passing, (passing + 1) % 16);
  EXPECT_EQ(history.done.size(), 0u);
  EXPECT_EQ(history.undone.size(), teamdata::history_limit);
}

// A swap between club A's row 4 and club B's row 11, undone on each of the two clubs and
// on a third: both clubs come back every time; the cursor goes to the row of the shown club.
TEST(Undo, ASwapAcrossClubsComesBackInBothClubsWhereverItIsUndone) {
  const struct {
    int shown;
    bool cursor_moves;
    int row;
  } cases[] = {{1, true, 11}, {0, true, 4}, {2, false, 0}};
  for (const auto& c : cases) {
    teamdata::History history;
    EditorState s = with_history(history, make_state(2, 4));
    s.country.aantalclubs = 3;
    fill_club(s.country.club[2], 2);
    const Records unedited = records_of(s);
    run_passes(s, "c");
    s.screen.clubteller = 1;
    s.cursor.y = 11;
    run_passes(s, "c");
    ASSERT_FALSE(same_bytes(s.country.club[1], unedited.club1));
    s.screen.clubteller = static_cast<int16_t>(c.shown);
    s.cursor.x = 1;
    s.cursor.y = 0;
    const Trace undo = run_passes(s, "<Ctrl+Z>");
    expect_records(s, unedited, "after the undo");
    EXPECT_EQ(s.cursor.y, c.row) << "shown club " << c.shown;
    EXPECT_EQ(s.cursor.x, c.cursor_moves ? 2 : 1) << "shown club " << c.shown;
    EXPECT_EQ(contains(undo, "bar 0 157 679 169 0"), c.shown == 0) << "row 4 cleared, shown club " << c.shown;
    EXPECT_EQ(contains(undo, "bar 0 297 679 309 0"), c.shown == 1) << "row 11 cleared, shown club " << c.shown;
    EXPECT_TRUE(contains(undo, text_line(0, 471, 7, "Undone: swap of PLAYER B11")));
  }
}

TEST(Undo, AChangeOfAnotherClubChangesOnlyItsRecords) {
  teamdata::History history;
  EditorState s = with_history(history, make_state(0, 2));
  const Records unedited = records_of(s);
  run_passes(s, "+");
  s.screen.clubteller = 1;
  s.cursor.y = 7;
  const Trace undo = run_passes(s, "<Ctrl+Z>");
  expect_records(s, unedited, "after the undo");
  EXPECT_EQ(s.cursor.y, 7);
  EXPECT_FALSE(contains(undo, "bar 367 117 389 129 0")) << "club A's field is not on the screen";
}

}  // namespace
}  // namespace editing_test
