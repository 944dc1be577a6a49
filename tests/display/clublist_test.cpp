// The club list: the two columns, the frame and its move rules, Enter and Escape.
#include "display/clublist.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "platform/graphics.h"

namespace {

using display_test::shape_line;
using display_test::text_line;

// Plays scripted keys into club_list on a headless screen, then checks the drawing trace and the
// state left behind. country_of builds the clubs, run_list plays the keys, and red_frames reads
// the cursor's path out of the trace. The frame is drawn once at the start and again after each
// key that doesn't leave the list, so a repeated position means a key that moved nothing.
// start_headless comes before initgraph and club_list, which takes its keys from that script.
display::TeamView country_of(int clubs) {
  display::TeamView state;
  state.country.aantalclubs = static_cast<uint8_t>(clubs);
  // Clubs beyond the count are filled as well, so a list that ran past aantalclubs would show up
  // as extra text.
  for (int i = 0; i < teamdata::max_clubs; ++i) {
    state.country.club[i] = display_test::plain_club("CLUB " + std::to_string(i + 1));
    // The divisions repeat every five clubs: index 39 gets 4 (Non-Lg.) and index 50 gets 0
    // (Premier).
    state.country.club[i].divisie = static_cast<int8_t>(i % 5);
  }
  return state;
}

struct Frame {
  int x, y;
  bool operator==(const Frame&) const = default;
};

// Where the red frame was drawn, one entry per frame (its outer rectangle).
std::vector<Frame> red_frames() {
  std::vector<Frame> frames;
  for (const std::string& line : display_test::lines_starting("rect ")) {
    int x1, y1, x2, y2, colour;
    if (std::sscanf(line.c_str(), "rect %d %d %d %d %d", &x1, &y1, &x2, &y2, &colour) != 5) continue;
    // A frame is two rectangles, the inner from 1 to 132 and the outer from 0 to 133, so the width
    // of 133 picks one of them. Colour 4 leaves out the erasing, which draws the same shape in
    // colour 0.
    if (colour == 4 && x2 - x1 == 133) frames.push_back({x1, y1});
  }
  return frames;
}

display::TeamView run_list(int clubs, const std::string& keys) {
  display::TeamView state = country_of(clubs);
  state.screen.clubteller = -7;  // so a test sees whether Enter set it
  test_support::start_headless(keys);
  platform::initgraph();
  display::club_list(state);
  // Keys left over would mean that the list was left too early. An ASSERT can't stand here because
  // the function returns a value.
  EXPECT_TRUE(platform::headless_keys_used_up());
  return state;
}

TEST(ClubList, ListsFirst39ClubsInColumnOneAndTheRestInColumnTwo) {
  display::TeamView state = country_of(51);
  test_support::start_headless("<Esc>");
  platform::initgraph();
  // Clears what initgraph may have traced, so that the first line is the list's own.
  test_support::clear_trace();
  display::club_list(state);
  const std::vector<std::string>& trace = test_support::trace_lines();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "clear");
  const std::vector<std::string> texts = display_test::lines_starting("text ");
  // Two texts for each club, a name and a label. The check must stop the test on failure, because
  // the lines below index up to 2 * 50 + 1.
  ASSERT_EQ(texts.size(), 2u * 51);
  // Name then division label, row by row; index 38 is the last of column 1.
  EXPECT_EQ(texts[0], text_line(4, 2, 7, "CLUB 1"));
  // Rows are 10 apart from y = 2, and column 2 lies 196 to the right. Index 50 is row 50 - 39 = 11
  // of column 2, so y = 112.
  EXPECT_EQ(texts[1], text_line(139, 2, 9, "Premier"));
  EXPECT_EQ(texts[2 * 4 + 1], text_line(139, 42, 9, "Non-Lg."));
  EXPECT_EQ(texts[2 * 38], text_line(4, 382, 7, "CLUB 39"));
  EXPECT_EQ(texts[2 * 39], text_line(200, 2, 7, "CLUB 40"));
  EXPECT_EQ(texts[2 * 39 + 1], text_line(335, 2, 9, "Non-Lg."));
  EXPECT_EQ(texts[2 * 50], text_line(200, 112, 7, "CLUB 51"));
  EXPECT_EQ(texts[2 * 50 + 1], text_line(335, 112, 9, "Premier"));
  EXPECT_EQ(state.toets, 27);
}

TEST(ClubList, DrawsOnlyTheLoadedClubsAndNoLabelForAnUnknownDivision) {
  display::TeamView state = country_of(3);
  // 5 is the first code behind the five division labels, so this club shows its name alone.
  state.country.club[1].divisie = 5;
  display_test::set_name(state.country.club[2].naam, "SEVENTEEN CHARSXY");  // the whole field, no zero byte
  test_support::start_headless("<Esc>");
  platform::initgraph();
  display::club_list(state);
  EXPECT_EQ(display_test::lines_starting("text "),
            (std::vector<std::string>{text_line(4, 2, 7, "CLUB 1"), text_line(139, 2, 9, "Premier"),
                                      text_line(4, 12, 7, "CLUB 2"),
                                      text_line(4, 22, 7, "SEVENTEEN CHARSXY"),
                                      text_line(139, 22, 9, "Second")}));
}

TEST(ClubList, FrameIsInnerThenOuterRectangleAndIsErasedOnlyByAnExtendedKey) {
  // "x" is a plain key and "<Down>" an extended one. Only the second paints the old frame in
  // colour 0 before the new one is drawn 10 lower.
  run_list(45, "x <Down> <Esc>");
  const std::vector<std::string> rects = display_test::lines_starting("rect ");
  EXPECT_EQ(rects, (std::vector<std::string>{
                       shape_line("rect", 1, 1, 132, 10, 4), shape_line("rect", 0, 0, 133, 11, 4),
                       // "x": drawn again in place, not erased
                       shape_line("rect", 1, 1, 132, 10, 4), shape_line("rect", 0, 0, 133, 11, 4),
                       shape_line("rect", 1, 1, 132, 10, 0), shape_line("rect", 0, 0, 133, 11, 0),
                       shape_line("rect", 1, 11, 132, 20, 4), shape_line("rect", 0, 10, 133, 21, 4),
                   }));
}

struct MoveCase {
  const char* name;
  int clubs;
  std::string keys;
  std::vector<Frame> frames;  // every frame drawn, in order
  int clubteller;             // after Enter; -7 when the list was left with Escape
};

TEST(ClubList, MoveRulesAndTheChosenClub) {
  // Row r of column 2 is club index 39 + r, so Right from row 3 chooses 42. With 45 clubs column 2
  // has rows 0 to 5, and Right from row 6 has nowhere to go. H, P, K and M are the second bytes of
  // the arrow keys and must not move the frame without a zero byte before them.
  const MoveCase cases[] = {
      {"up at the top and left in column 1 do nothing", 45, "<Up> <Left> <Enter>",
       {{0, 0}, {0, 0}, {0, 0}}, 0},
      {"39 clubs: right is sent back, down stops at the last club", 39,
       "<Right> <Down*40> <Right> <Enter>",
       [] {
         // The first frame, then the refused Right. 38 of the 40 Downs reach row 38; the other two
         // and the second Right give the three repeats at 380.
         std::vector<Frame> f{{0, 0}, {0, 0}};
         for (int r = 1; r <= 38; ++r) f.push_back({0, 10 * r});
         f.push_back({0, 380});
         f.push_back({0, 380});
         f.push_back({0, 380});
         return f;
       }(),
       38},
      {"40 clubs: column 2 reached from row 0 only", 40, "<Down> <Right> <Up> <Right> <Enter>",
       {{0, 0}, {0, 10}, {0, 10}, {0, 0}, {198, 0}}, 39},
      {"40 clubs: down in column 2 stays", 40, "<Right> <Down> <Enter>",
       {{0, 0}, {198, 0}, {198, 0}}, 39},
      {"45 clubs: right from row 3 is club 43", 45, "<Down*3> <Right> <Enter>",
       {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {198, 30}}, 42},
      {"45 clubs: right from row 6 stays in column 1", 45, "<Down*6> <Right> <Enter>",
       {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}, {0, 50}, {0, 60}, {0, 60}}, 6},
      {"45 clubs: down in column 2 stops at club 45, left keeps the row", 45,
       "<Right> <Down*6> <Left> <Enter>",
       {{0, 0}, {198, 0}, {198, 10}, {198, 20}, {198, 30}, {198, 40}, {198, 50}, {198, 50},
        {0, 50}},
       5},
      {"51 clubs: the last club", 51, "<Right> <Down*12> <Enter>",
       [] {
         // Right and eleven Downs give rows 0 to 11 of column 2; the twelfth Down repeats the
         // last.
         std::vector<Frame> f{{0, 0}};
         for (int r = 0; r <= 11; ++r) f.push_back({198, 10 * r});
         f.push_back({198, 110});
         return f;
       }(),
       50},
      {"51 clubs: the last row of column 1", 51, "<Down*38> <Enter>",
       [] {
         std::vector<Frame> f;
         for (int r = 0; r <= 38; ++r) f.push_back({0, 10 * r});
         return f;
       }(),
       38},
      {"letters with arrow codes do not move", 45, "HPKM <Enter>",
       {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0},
      {"an extended key with second byte 13 chooses", 45, "<Down> <0x00> <0x0D>",
       {{0, 0}, {0, 10}}, 1},
      {"Escape leaves without choosing", 45, "<Down> <Esc>", {{0, 0}, {0, 10}}, -7},
      {"an extended key with second byte 27 leaves", 45, "<0x00> <0x1B>", {{0, 0}}, -7},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const display::TeamView state = run_list(c.clubs, c.keys);
    EXPECT_EQ(red_frames(), c.frames);
    EXPECT_EQ(state.screen.clubteller, c.clubteller);
    // toets holds the key that ended the list, also when it came as the second byte of an extended
    // key.
    EXPECT_EQ(state.toets, c.clubteller == -7 ? 27 : 13);
  }
}

TEST(ClubList, EmptyListIgnoresEnterAndLeavesOnEscape) {
  // The frame is drawn even without clubs: once at the start and once for each of the four keys
  // before Escape.
  const display::TeamView state = run_list(0, "<Enter> <Right> <Down> <Enter> <Esc>");
  EXPECT_EQ(red_frames(), (std::vector<Frame>{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(state.toets, 27);
  EXPECT_EQ(state.screen.clubteller, -7);
  EXPECT_TRUE(display_test::lines_starting("text ").empty());
}

TEST(ClubList, StartsOnTheFirstClubEachTime) {
  display::TeamView state = country_of(45);
  // Leftovers of an earlier visit: a frame at club 43 and an Enter in toets. The list must reset
  // the position and wait for a new key, or it would choose index 42 or end before drawing its
  // frame.
  state.box.x = 198;
  state.box.y = 30;
  state.toets = 13;
  test_support::start_headless("<Enter>");
  platform::initgraph();
  display::club_list(state);
  EXPECT_EQ(state.screen.clubteller, 0);
  EXPECT_EQ(red_frames(), (std::vector<Frame>{{0, 0}}));
}

}  // namespace
