// The player swap, pressed with "c" in the key pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_fixture.h"

namespace editing_test {
namespace {

using Trace = std::vector<std::string>;

// One key pass of "c" with the cursor on (x, row) of club clubteller.
Trace press_swap(EditorState& s, int clubteller, int row, int x = 0) {
  s.screen.clubteller = static_cast<int16_t>(clubteller);
  s.cursor.y = static_cast<int16_t>(row);
  s.cursor.x = static_cast<int16_t>(x);
  return run_passes(s, "c");
}

TEST(Swap, WithinAClubEverythingButTheShirtNumberMoves) {
  EditorState s = make_state();
  const EditorState before = s;
  press_swap(s, 0, 2);
  EXPECT_EQ(s.swap.algedrukt, 1);
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0])) << "a first press changes nothing";

  s.screen.verandering = s.screen.getalver = s.screen.natver = 0;
  Trace trace = press_swap(s, 0, 9);
  EXPECT_EQ(s.swap.algedrukt, 0);
  const speler_info* was = before.country.club[0].speler;
  EXPECT_TRUE(same_player(s.country.club[0].speler[2], moved(was[9], was[2])));
  EXPECT_TRUE(same_player(s.country.club[0].speler[9], moved(was[2], was[9])));
  EXPECT_EQ(s.country.club[0].speler[2].rugnummer, 3);
  EXPECT_EQ(s.country.club[0].speler[9].rugnummer, 10);
  for (int i : {0, 1, 3, 8, 10, 15}) {
    EXPECT_TRUE(same_player(s.country.club[0].speler[i], before.country.club[0].speler[i])) << "row " << i;
  }
  EXPECT_TRUE(contains(trace, "bar 0 117 679 129 0"));
  EXPECT_TRUE(contains(trace, "bar 0 257 679 269 0"));
  EXPECT_EQ(s.screen.verandering, 1);
  EXPECT_EQ(s.screen.getalver, 1);
  EXPECT_EQ(s.screen.natver, 1);
}

// Between the presses the user leaves the screen and chooses another club; the first
// press's row is cleared on the screen shown at the second press.
TEST(Swap, AcrossClubsThePlayersTradePlaces) {
  EditorState s = make_state();
  const EditorState before = s;
  press_swap(s, 0, 4);
  Trace trace = press_swap(s, 1, 11);
  const speler_info* was0 = before.country.club[0].speler;
  const speler_info* was1 = before.country.club[1].speler;
  EXPECT_TRUE(same_player(s.country.club[0].speler[4], moved(was1[11], was0[4])));
  EXPECT_TRUE(same_player(s.country.club[1].speler[11], moved(was0[4], was1[11])));
  EXPECT_TRUE(contains(trace, "bar 0 157 679 169 0"));
  EXPECT_TRUE(contains(trace, "bar 0 297 679 309 0"));
}

// The first player travels as he was at the first press, so a second press on his own
// slot undoes the edits made in between.
TEST(Swap, SecondPressOnTheFirstSlotUndoesEdits) {
  EditorState s = make_state(0, 3);
  const EditorState before = s;
  run_passes(s, "c + <Right> + <Left> c");
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
  EXPECT_EQ(s.swap.algedrukt, 0);
}

TEST(Swap, EditAfterTheFirstPressIsLostElsewhere) {
  EditorState s = make_state(0, 3);
  const EditorState before = s;
  run_passes(s, "c +");  // passing of row 3 raised after the first press
  press_swap(s, 0, 12);
  EXPECT_EQ(s.country.club[0].speler[12].passing, before.country.club[0].speler[3].passing);
  EXPECT_EQ(s.country.club[0].speler[3].passing, before.country.club[0].speler[12].passing);
}

// "c" on another row neither swaps nor forgets the pending first press.
TEST(Swap, OtherRowsKeepAPendingSwap) {
  EditorState s = make_state();
  const EditorState before = s;
  press_swap(s, 0, 5);
  for (int row : {-3, -2, -1, 16, 20}) press_swap(s, 0, row, -3);
  EXPECT_EQ(s.swap.algedrukt, 1);
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
  press_swap(s, 0, 6);
  EXPECT_EQ(s.country.club[0].speler[6].nationaliteit, before.country.club[0].speler[5].nationaliteit);
}

// After a press the cursor leaves the name for the nationality, whose code is shown.
TEST(Swap, PressOnTheNameColumnMovesToTheNationality) {
  EditorState s = make_state();
  Trace trace = press_swap(s, 0, 7, -5);
  EXPECT_EQ(s.cursor.x, -4);
  EXPECT_TRUE(contains(trace, text_line(183, 56, 7, "17")));
  trace = press_swap(s, 0, 8, 2);
  EXPECT_EQ(s.cursor.x, 2);
  EXPECT_FALSE(contains(trace, "bar 183 55 205 62 0"));
}

}  // namespace
}  // namespace editing_test
