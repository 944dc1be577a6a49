// The money cheat mode, entered from the key pass with its two-key sequence.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editing/cheat.h"
#include "editing_fixture.h"
#include "teamdata/prices.h"

namespace editing_test {
namespace {

using Trace = std::vector<std::string>;

// Row r has its text at y = 20 * (r + 4): row 2 gives 120, inside the bar from 117 to 129 that
// clears the price before a redraw.
std::string price_text(int row, int8_t code) {
  return text_line(267, 20 * (row + 4), 7, teamdata::price_label(code));
}

TEST(MoneyCheat, SequenceBannerPriceLoopAndDroppedEnd) {
  EditorState s = make_state(0, 2);
  s.country.club[0].speler[2].waarde = 2;
  // The steps from 2 to 3 to 4 give two redraws, the Escape a third with the code unchanged; then
  // the price and the banner are cleared. The starting code 2 is not drawn by the loop.
  Trace trace = run_passes(s, "Z X . . <Esc>");
  EXPECT_EQ(trace, (Trace{"rect 367 117 389 129 4", "rect 367 117 389 129 0",
                          "bar 367 117 389 129 0",
                          "rect 375 435 582 445 9", "bar 375 435 581 444 4",
                          text_line(376, 436, 11, "Money Cheatmode Activated!"),
                          "bar 262 117 305 129 0", price_text(2, 3),
                          "bar 262 117 305 129 0", price_text(2, 4),
                          "bar 262 117 305 129 0", price_text(2, 4),  // the Escape
                          "bar 262 117 305 129 0", "bar 375 435 582 445 0"}));
  EXPECT_EQ(s.country.club[0].speler[2].waarde, 4);
  EXPECT_EQ(s.country.cheated, 1);
  EXPECT_NE(s.toets, 27) << "the Escape that ended the loop was dropped";
  EXPECT_EQ(s.screen.eenkeerprijs, 1) << "the team price total waits for a fresh screen";
}

struct WrapCase {
  int8_t before;
  const char* keys;
  int8_t after;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.keys; }

class Wrap : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, PriceCodeStepsWithWrap) {
  const WrapCase& c = GetParam();
  SCOPED_TRACE(c.keys);
  EditorState s = make_state(-1, 9);
  s.country.club[0].speler[9].waarde = c.before;
  EditorState expected = s;
  expected.country.club[0].speler[9].waarde = c.after;
  // The q ends the loop. Without it the loop would want a key beyond the script's last one, and
  // run_passes reports that as a failure.
  run_passes(s, std::string("Z X ") + c.keys + " q");
  EXPECT_TRUE(same_bytes(s.country.club[0], expected.country.club[0]));
}

// The codes form a ring from 0 to 49: 10 goes down three times to 7, and 48 goes up over 49 and 0
// to 1.
INSTANTIATE_TEST_SUITE_P(MoneyCheat, Wrap,
                         testing::Values(WrapCase{0, ",", 49}, WrapCase{49, ".", 0},
                                         WrapCase{10, ", , ,", 7}, WrapCase{48, ". . .", 1},
                                         WrapCase{0, ". ,", 0}, WrapCase{25, "", 25}));

// Only the 0 of an extended key ends the loop; its scan code is the next pass's key.
TEST(MoneyCheat, CtrlUpEndingTheLoopRaisesTheFieldUnderTheCursor) {
  EditorState s = make_state(0, 2);
  const EditorState before = s;
  // The point raises the price code from 2 to 3; the scan code of Ctrl+Up then finds the cursor in
  // column 0 and raises passing, also from 2 to 3.
  run_passes(s, "Z X . <Ctrl+Up>");
  EXPECT_EQ(s.country.club[0].speler[2].waarde, before.country.club[0].speler[2].waarde + 1);
  EXPECT_EQ(s.country.club[0].speler[2].passing, before.country.club[0].speler[2].passing + 1);
  EXPECT_EQ(s.screen.getalver, 1);
}

// Whatever follows the first key, if it is not the second, is dropped; for an extended
// key that is its 0, and the scan code then arrives as a plain key.
TEST(MoneyCheat, AnythingButTheSecondKeyIsDropped) {
  for (const char* keys : {"Z <Down>", "Z <Esc>", "Z Z X", "Z x"}) {
    SCOPED_TRACE(keys);
    EditorState s = make_state(1, 4);
    const EditorState before = s;
    // The scan code of Down moves nothing when it arrives alone, the second Z is used up and
    // starts no new sequence for the X, and a lower-case x does not count as the second key.
    run_passes(s, keys);
    EXPECT_EQ(s.country.cheated, 0);
    EXPECT_EQ(s.cursor.y, 4);
    EXPECT_EQ(s.cursor.x, 1);
    EXPECT_NE(s.toets, 27);
    EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
  }
}

TEST(MoneyCheat, OffThePlayerRowsOnlyTheMarkAndTheBanner) {
  EditorState s = make_state(-2, 17);
  const EditorState before = s;
  Trace trace = run_passes(s, "Z X . , q");
  EXPECT_EQ(s.country.cheated, 1);
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
  // The three lines skipped are the cursor frame, its removal and the cleared field. No price line
  // follows, as a kit row has no player.
  EXPECT_EQ(Trace(trace.begin() + 3, trace.end()),
            (Trace{"rect 375 435 582 445 9", "bar 375 435 581 444 4",
                   text_line(376, 436, 11, "Money Cheatmode Activated!"),
                   "bar 375 435 582 445 0"}));
}

TEST(MoneyCheat, FirstKeyOnTheFormationAndNationalityFields) {
  EditorState s = make_state(5, -1);
  // On the formation row the first key already sets the column to 0, as a value step or Enter does
  // there; the q is dropped as a wrong second key.
  run_passes(s, "Z q");
  EXPECT_EQ(s.cursor.x, 0);

  s.cursor.x = -4;
  s.cursor.y = 3;
  Trace trace = run_passes(s, "Z X q");
  EXPECT_EQ(s.country.cheated, 1);
  // The fixture gives row 3 of club 0 the nationality 10 + 3 = 13, and its code is drawn last.
  EXPECT_EQ(trace.back(), text_line(183, 56, 7, "13"));
}

}  // namespace
}  // namespace editing_test
