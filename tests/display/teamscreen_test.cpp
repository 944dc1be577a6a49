// The team screen: fixed frame, dividers, entry, the row pass with its switches, totals.
#include "display/teamscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/graphics.h"

namespace {

using display_test::shape_line;
using display_test::text_line;

// Clearing the trace comes last so that lines recorded while graphics mode starts do not count:
// index 0 of the trace is then the first thing the code under test draws. Tests that compare the
// whole trace, or index into it, depend on this order.
void start_graphics() {
  test_support::start_headless("");
  platform::initgraph();
  test_support::clear_trace();
}

// The expected trace is built in drawing order, and the vectors are compared whole, so an extra
// line, a missing one or a divider drawn before the erasing fails the case.
TEST(TeamScreen, LijnErasesEveryDividerPlaceThenDrawsTheTwoOfTheFormation) {
  struct Case {
    int code;
    int first, second;
  };
  // Codes 0 to 11 have their own pair of dividers. 12, -1 and 127 stand for codes outside that
  // range on either side, and for these both lines fall on y 113, where the frame already has a
  // fixed line of the same colour, so no new divider shows.
  const Case cases[] = {
      {0, 213, 333},  {1, 233, 353},  {2, 213, 333},  {3, 233, 333},  {4, 213, 333},
      {5, 213, 313},  {6, 213, 293},  {7, 193, 313},  {8, 213, 333},  {9, 233, 333},
      {10, 193, 273}, {11, 253, 353}, {12, 113, 113}, {-1, 113, 113}, {127, 113, 113},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    start_graphics();
    display::lijn(static_cast<int8_t>(c.code));
    std::vector<std::string> expected;
    // The erased places run from 133 to 373 in steps of 20, each 13 pixels below the top of a
    // row's text: 133 is 120 + 13 for row 2, and 373 is 360 + 13 for row 14. The neighbours 113
    // and 393 are fixed lines of the frame and must stay out of this range.
    for (int k = 0; k <= 12; ++k) expected.push_back(shape_line("line", 0, 133 + 20 * k, 630, 133 + 20 * k, 0));
    expected.push_back(shape_line("line", 0, c.first, 630, c.first, 1));
    expected.push_back(shape_line("line", 0, c.second, 630, c.second, 1));
    EXPECT_EQ(display_test::trace(), expected);
    // The drawing colour is left at that of the dividers, not at the 0 used for erasing, which
    // would make whatever is drawn next without a setcolor invisible.
    EXPECT_EQ(platform::getcolor(), 1);
  }
}

// Both lijn calls draw on the same screen, with no restart between them, so the lines at 253 and
// 353 can be gone at the end only if the second call erased them. Pixels are read here instead of
// the trace because the result of drawing over older lines is what counts.
TEST(TeamScreen, ChangingFormationMovesTheDividersAndKeepsTheFixedLines) {
  start_graphics();
  display::clubscherm();
  display::lijn(11);  // DEFEND: 253 and 353
  display::lijn(10);  // ATTACK: 193 and 273
  // The full width is walked, both ends included, so a line that is erased or drawn too short is
  // caught. ASSERT stops at the first bad pixel, which keeps one wrong line from giving hundreds
  // of failures.
  for (int x = 0; x <= 630; ++x) {
    ASSERT_EQ(platform::getpixel(x, 253), 0) << x;
    ASSERT_EQ(platform::getpixel(x, 353), 0) << x;
    ASSERT_EQ(platform::getpixel(x, 193), 1) << x;
    ASSERT_EQ(platform::getpixel(x, 273), 1) << x;
    ASSERT_EQ(platform::getpixel(x, 75), 4) << x;
    ASSERT_EQ(platform::getpixel(x, 113), 1) << x;
    ASSERT_EQ(platform::getpixel(x, 393), 1) << x;
  }
}

// A club whose row 3 has a value of every kind worth seeing; the other rows are plain.
display::TeamView club_on_screen() {
  // The club under test sits at index 1 with a differently named club at index 0, so code that
  // ignores clubteller and takes the first club shows the wrong name.
  display::TeamView state;
  state.country.aantalclubs = 2;
  state.country.club[0] = display_test::plain_club("OTHER CLUB");
  state.country.club[1] = display_test::plain_club("EXAMPLE ROVERS");
  teamdata::speler_info& p = state.country.club[1].speler[3];
  p.nationaliteit = 13;
  display_test::set_name(p.naam, "JOHN Q. SAMPLE");
  p.kleur = 2;
  p.rugnummer = static_cast<int8_t>(200);  // the byte 200 is -56
  p.plaats = 5;
  p.waarde = 20;
  // The values 12 to 15 are each drawn in a colour of their own (7, 4, 6 and 15), while 0, 7 and 3
  // share colour 7 with 12. One row therefore covers the different skill colours as well as
  // one-digit and two-digit numbers.
  p.passing = 12;
  p.shooting = 13;
  p.heading = 14;
  p.tackling = 15;
  p.control = 0;
  p.speed = 7;
  p.finishing = 3;
  state.screen.clubteller = 1;
  return state;
}

// The first four lines are the club's header and the other ten its kit, and callers rely on that
// split. The kit goes left and right in turn, the thuis codes at x 150 and the uit codes at x 250.
// Apart from the two shirts, plain_club gives the kit fields different codes, so two swapped
// colours show up as wrong words.
std::vector<std::string> header_and_kit_lines() {
  return {
      text_line(100, 1, 7, "EXAMPLE ROVERS"),  text_line(100, 10, 7, "SIR T. EXAMPLE"),
      text_line(100, 25, 7, "4-4-2"),          text_line(100, 34, 7, "Premier"),
      text_line(150, 420, 7, "Sleeves"),       text_line(250, 420, 7, "Vert.stripes"),
      text_line(150, 430, 7, "Black"),         text_line(250, 430, 7, "Bordeaux"),
      text_line(150, 440, 7, "Orange"),        text_line(250, 440, 7, "Light Blue"),
      text_line(150, 450, 7, "Red"),           text_line(250, 450, 7, "Green"),
      text_line(150, 460, 7, "Blue"),          text_line(250, 460, 7, "Yellow"),
  };
}

// The frame part of the expected trace is recorded from clubscherm and lijn themselves, so this
// test fixes the order of the steps and not the frame's contents. The call is lijn(0) because
// plain_club sets opstelling to 0.
TEST(TeamScreen, EntryClearsDrawsTheHeaderValuesThenTheFrameAndDividers) {
  start_graphics();
  display::clubscherm();
  display::lijn(0);
  const std::vector<std::string> frame_and_dividers = display_test::trace();

  display::TeamView state = club_on_screen();
  // These fields start with values that differ from the ones checked at the end, so the checks
  // pass only if the entry really resets them.
  state.cursor.x = -3;
  state.cursor.y = 12;
  state.toets = 13;
  state.screen.eenkeerprijs = 1;
  start_graphics();
  display::team_screen_entry(state);
  std::vector<std::string> expected = {"clear"};
  const std::vector<std::string> header = header_and_kit_lines();
  // Of the header and kit lines only the first four are expected: the entry draws no kit. That
  // comes with the first draw_cycle, for which the entry leaves the switches on.
  expected.insert(expected.end(), header.begin(), header.begin() + 4);
  expected.insert(expected.end(), frame_and_dividers.begin(), frame_and_dividers.end());
  EXPECT_EQ(display_test::trace(), expected);
  EXPECT_EQ(state.toets, 0);
  EXPECT_EQ(state.cursor.x, 0);
  EXPECT_EQ(state.cursor.y, 0);
  // With the three switches at 1 and eenkeerprijs at 0, the next draw_cycle draws complete rows
  // and also the price total.
  EXPECT_EQ(state.screen.verandering, 1);
  EXPECT_EQ(state.screen.getalver, 1);
  EXPECT_EQ(state.screen.natver, 1);
  EXPECT_EQ(state.screen.eenkeerprijs, 0);
}

// A text of the trace, drawn again on its own to find its ink: the pixels it sets, and
// the box around them.
struct Placed {
  std::string line;
  int x, y;  // where it was drawn
  std::vector<std::pair<int, int>> ink;
  // The box starts inside out, left and top past the screen and right and bottom at -1, so the
  // first ink pixel sets all four sides. A text without ink keeps this impossible box.
  int left = platform::screen_width, top = platform::screen_height, right = -1, bottom = -1;
};

// Parses a trace line and draws its text alone on a restarted screen, so any pixel that is not 0
// belongs to it. Lines of other kinds, such as "line" or "bar", give nullopt. The restart loses
// the current screen and trace, so a caller must copy what it still needs from them first.
std::optional<Placed> placed_text(const std::string& line) {
  int x = 0, y = 0, colour = 0, size = 0, quote = 0;
  char direction = 0;
  // %n stores how many characters were read and is not counted in the result, hence 5 and not 6.
  // The blank before it skips the space, so quote ends up as the index of the opening quotation
  // mark.
  if (std::sscanf(line.c_str(), "text %d %d %d %c %d %n", &x, &y, &colour, &direction, &size, &quote) != 5 ||
      quote == 0)
    return std::nullopt;
  std::string text;  // the trace's escapes are \" \\ and \xNN
  // The loop starts behind the opening quotation mark, and at + 1 < size keeps it off the closing
  // one. That bound also makes reading line[at + 1] after a backslash valid.
  for (std::size_t at = static_cast<std::size_t>(quote) + 1; at + 1 < line.size(); ++at) {
    if (line[at] != '\\') {
      text.push_back(line[at]);
    } else if (line[at + 1] == 'x') {
      // For \x41 the two digits at at + 2 give 65, the letter A. Adding 3 here and 1 in the loop
      // steps over the four characters of the escape.
      text.push_back(static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16)));
      at += 3;
    } else {
      text.push_back(line[++at]);
    }
  }
  test_support::start_headless("");
  platform::initgraph();
  // Colour 15 replaces the colour of the trace line, since ink is found as pixels that are not 0
  // and a text drawn in colour 0 would seem to have none.
  platform::setcolor(15);
  platform::settextstyle(platform::DEFAULT_FONT, direction == 'v' ? platform::VERT_DIR : platform::HORIZ_DIR, size);
  platform::outtextxy(x, y, text);
  // The ink lies in the text's cells: 8 pixels a side at size 1, one after the other.
  const int cell = 8 * size, length = cell * static_cast<int>(text.size());
  // Five characters at size 1 take 40 by 8 pixels when horizontal and 8 by 40 when vertical.
  const int width = direction == 'v' ? cell : length, height = direction == 'v' ? length : cell;
  Placed placed{line, x, y, {}};
  // The cells are cut to the screen, so a text that runs over an edge counts with its visible part
  // and getpixel is not asked for places outside.
  for (int py = std::max(y, 0); py < std::min(y + height, platform::screen_height); ++py)
    for (int px = std::max(x, 0); px < std::min(x + width, platform::screen_width); ++px) {
      if (platform::getpixel(px, py) == 0) continue;
      placed.ink.emplace_back(px, py);
      placed.left = std::min(placed.left, px);
      placed.top = std::min(placed.top, py);
      placed.right = std::max(placed.right, px);
      placed.bottom = std::max(placed.bottom, py);
    }
  return placed;
}

// The texts of a trace, each once: the cycle draws the club's header and kit with every row.
std::vector<Placed> placed_texts(const std::vector<std::string>& trace) {
  std::vector<Placed> texts;
  for (const std::string& line : trace) {
    // Repeats are found by the whole trace line, so the same words at another place or in another
    // colour stay separate. Without this a header value, drawn again with each row, would later be
    // reported as covering itself.
    if (std::any_of(texts.begin(), texts.end(), [&](const Placed& t) { return t.line == line; })) continue;
    // A text made of blanks sets no pixel and is dropped here. It has no usable box and cannot
    // cover anything.
    if (std::optional<Placed> text = placed_text(line); text && !text->ink.empty()) texts.push_back(*text);
  }
  return texts;
}

// Both ends of a box belong to it, so the comparison is strict: a box ending at x 9 and one
// starting at x 10 are side by side, while two that share column 10 are not.
bool side_by_side(const Placed& a, const Placed& b) { return a.right < b.left || b.right < a.left; }
bool one_above_other(const Placed& a, const Placed& b) { return a.bottom < b.top || b.bottom < a.top; }
// Overlapping boxes are not enough to count as a collision: the two texts must set the same pixel.
// The box tests come first because they settle most pairs without the slow search through both
// lists of ink.
bool inked_together(const Placed& a, const Placed& b) {
  if (side_by_side(a, b) || one_above_other(a, b)) return false;
  return std::any_of(a.ink.begin(), a.ink.end(), [&](const std::pair<int, int>& pixel) {
    return std::find(b.ink.begin(), b.ink.end(), pixel) != b.ink.end();
  });
}

// The fixed frame is checked against what the cycle draws into it, not item by item: every
// column of the rows has its heading over it, every field of the club its label to its
// left, and no text covers another.
class FixedFrame : public ::testing::Test {
 protected:
  // The order matters: both traces are copied before placed_texts runs, because it restarts the
  // screen for each text it measures. That also wipes the frame, so clubscherm draws it once more
  // at the end for tests that look at the live screen.
  void SetUp() override {
    start_graphics();
    display::clubscherm();
    frame_lines = display_test::trace();
    start_graphics();
    display::TeamView state = club_on_screen();
    // Two-digit skills in one row, so that each skill column is as wide as it gets.
    teamdata::speler_info& p = state.country.club[1].speler[5];
    p.passing = p.shooting = p.heading = p.tackling = p.control = p.speed = p.finishing = 15;
    // Everything is switched on, the price total included, so that cycle holds each kind of text
    // the screen can show over the frame.
    state.screen.verandering = state.screen.natver = state.screen.getalver = 1;
    state.screen.eenkeerprijs = 0;
    display::draw_cycle(state);
    const std::vector<std::string> cycle_lines = display_test::trace();
    frame = placed_texts(frame_lines);
    cycle = placed_texts(cycle_lines);
    // The rows stand between the frame's first and last full-width lines.
    for (const std::string& line : frame_lines) {
      int x1, y1, x2, y2, colour;
      // A line counts if it is horizontal and starts at x 0; its right end is not looked at. The
      // smallest and largest y found become the limits used by in_rows.
      if (std::sscanf(line.c_str(), "line %d %d %d %d %d", &x1, &y1, &x2, &y2, &colour) == 5 && x1 == 0 && y1 == y2) {
        rows_top = std::min(rows_top, y1);
        rows_bottom = std::max(rows_bottom, y1);
      }
    }
    // Back to the frame as clubscherm leaves it, whatever was set before.
    start_graphics();
    // An unusual colour and direction are set on purpose: the frame must come out with its own
    // settings, and LeavesHorizontalTextInColourSeven would see either of these if clubscherm did
    // not replace it.
    platform::setcolor(3);
    platform::settextstyle(platform::DEFAULT_FONT, platform::VERT_DIR, 1);
    display::clubscherm();
  }
  // The whole ink box has to lie between the two lines, so a text that touches or crosses one of
  // them is not part of the rows.
  bool in_rows(const Placed& t) const { return t.top > rows_top && t.bottom < rows_bottom; }

  std::vector<std::string> frame_lines;
  std::vector<Placed> frame, cycle;
  // The start values are the wrong way round, so rows_top stays above rows_bottom when the frame
  // has no matching line. NoTextCoversAnother asserts the right order.
  int rows_top = platform::screen_height, rows_bottom = 0;
};

TEST_F(FixedFrame, LeavesHorizontalTextInColourSeven) {
  EXPECT_EQ(platform::getcolor(), 7);
  // The trace is emptied so that it holds just this one text. Its line records colour and
  // direction, so a vertical setting left over from SetUp would make it differ.
  test_support::clear_trace();
  platform::outtextxy(1, 1, "A");
  EXPECT_EQ(display_test::trace(), std::vector<std::string>{text_line(1, 1, 7, "A")});
}

TEST_F(FixedFrame, NoTextCoversAnother) {
  // With an empty frame the pair loop could pass without having compared any label, so these two
  // conditions are asserted first.
  ASSERT_FALSE(frame.empty());
  ASSERT_LT(rows_top, rows_bottom);
  std::vector<Placed> all = frame;
  // Frame and cycle go into one list, so labels are compared with values and also with each other.
  // A text that both of them draw at the same place would be in the list twice and fail.
  all.insert(all.end(), cycle.begin(), cycle.end());
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(inked_together(all[i], all[j])) << all[i].line << "\n" << all[j].line;
}

TEST_F(FixedFrame, EveryColumnOfTheRowsHasItsHeadingOverIt) {
  // A column is every value of the rows that starts at one x, as wide as the widest.
  std::map<int, Placed> columns;
  int header_bottom = 0, first_row = platform::screen_height;
  for (const Placed& t : cycle) {
    if (in_rows(t)) {
      first_row = std::min(first_row, t.top);
      // The key is the x the text was drawn at, not its leftmost ink, which shifts with the shape
      // of the first letter. try_emplace keeps the first value of a column, and later ones just
      // widen it: a one-digit skill at x 370 is stretched by the 12 and 15 of other rows.
      auto [column, added] = columns.try_emplace(t.x, t);
      column->second.left = std::min(column->second.left, t.left);
      column->second.right = std::max(column->second.right, t.right);
    } else if (t.bottom < rows_top) {
      header_bottom = std::max(header_bottom, t.bottom);
    }
  }
  // Headings end between the club's header values and the first row.
  std::vector<Placed> headings;
  for (const Placed& t : frame)
    if (t.bottom > header_bottom && t.bottom < first_row) headings.push_back(t);
  ASSERT_FALSE(headings.empty());
  ASSERT_FALSE(columns.empty());
  for (const auto& [x, column] : columns) {
    EXPECT_TRUE(std::any_of(headings.begin(), headings.end(),
                            [&](const Placed& h) { return !side_by_side(h, column); }))
        << column.line;
  }
}

TEST_F(FixedFrame, EveryFieldOfTheClubHasItsLabelToItsLeft) {
  // The labels are the frame's texts at the left edge, above and below the rows, but for
  // the heading of the rows' own column.
  std::size_t labels = 0;
  for (const Placed& label : frame) {
    if (label.x != 0 || in_rows(label)) continue;
    // A value belongs to a label when both were drawn at the same y and the value's ink begins to
    // the right of the label's.
    const bool labels_a_value = std::any_of(cycle.begin(), cycle.end(), [&](const Placed& value) {
      return value.y == label.y && value.left > label.right;
    });
    const bool heads_a_column = std::any_of(cycle.begin(), cycle.end(), [&](const Placed& value) {
      return in_rows(value) && !side_by_side(label, value) && label.bottom < value.top;
    });
    EXPECT_TRUE(labels_a_value || heads_a_column) << label.line;
    // The bool adds 1 for a label with a value and 0 for a column heading, so the heading passes
    // the check above without being counted among the nine.
    labels += labels_a_value;
  }
  // Name, coach, formation, division; shirt, its two colours, shorts, socks.
  EXPECT_EQ(labels, 9u);
}

// The row pass draws 27 items per plain row: nationality, 7 skills, name, skin/hair, shirt
// number, position, 4 header values, 10 kit values and the price.
constexpr std::size_t items_per_row = 27;

TEST(TeamScreen, RowPassDrawsEveryItemOfARowInOrderAtItsPlace) {
  start_graphics();
  display::TeamView state = club_on_screen();
  // The rows are drawn complete, but eenkeerprijs at 1 leaves out the price total. What follows
  // the 16 rows is then 3 lines: the bar, the points label and the points.
  state.screen.verandering = state.screen.natver = state.screen.getalver = 1;
  state.screen.eenkeerprijs = 1;
  display::draw_cycle(state);
  // Row 3 stands at y 80 + 3 * 20 = 140. The order is that of drawing: nationality, the skills at
  // x 370 to 610 in steps of 40, name, skin, number, position, then header, kit and price.
  std::vector<std::string> row3 = {
      text_line(177, 140, 7, "GER"),
      text_line(370, 140, 7, "12"),
      text_line(410, 140, 4, "13"),
      text_line(450, 140, 6, "14"),
      text_line(490, 140, 15, "15"),
      text_line(530, 140, 7, "0"),
      text_line(570, 140, 7, "7"),
      text_line(610, 140, 7, "3"),
      text_line(1, 140, 7, "JOHN Q. SAMPLE"),
      text_line(315, 140, 7, "Black"),
      text_line(205, 140, 7, "-56"),
      text_line(237, 140, 7, "LW"),
  };
  const std::vector<std::string> header = header_and_kit_lines();
  row3.insert(row3.end(), header.begin(), header.end());
  row3.push_back(text_line(267, 140, 7, "550K"));

  const std::vector<std::string>& trace = test_support::trace_lines();
  // This is 16 * 27 + 3 = 435 lines. It has to be an ASSERT, as the slices below, such as 81 to
  // 107 for row 3, would run past the end of a shorter trace.
  ASSERT_EQ(trace.size(), 16 * items_per_row + 3);
  EXPECT_EQ(std::vector<std::string>(trace.begin() + 3 * items_per_row,
                                     trace.begin() + 4 * items_per_row),
            row3);
  // The first and last rows are at y 80 and 380.
  EXPECT_EQ(trace[0], text_line(177, 80, 7, "ENG"));
  EXPECT_EQ(trace[15 * items_per_row], text_line(177, 380, 7, "ENG"));
  EXPECT_EQ(trace[16 * items_per_row - 1], text_line(267, 380, 7, "130K"));
  EXPECT_EQ(state.screen.eenkeerprijs, 1);
}

TEST(TeamScreen, OddValuesLeaveTheirSpotEmptyAndNamesStopAtTheirField) {
  start_graphics();
  display::TeamView state = club_on_screen();
  // Row 0 gets codes that have no text, and its four spots at y 80 must stay empty instead of
  // showing something read from beyond a table.
  teamdata::speler_info& p = state.country.club[1].speler[0];
  p.nationaliteit = 200;
  p.kleur = 3;
  p.plaats = 8;
  p.waarde = 50;
  // The name field has no terminating zero here, so drawing has to stop at the field's length.
  // Reading on to a zero would add bytes of the following fields to the name.
  display_test::set_name(p.naam, "TWENTYTHREE CHARACTERSX");  // all 23 bytes, no zero
  state.screen.verandering = state.screen.natver = state.screen.getalver = 1;
  state.screen.eenkeerprijs = 1;
  display::draw_cycle(state);
  EXPECT_FALSE(display_test::text_drawn_at(177, 80));
  EXPECT_FALSE(display_test::text_drawn_at(315, 80));
  EXPECT_FALSE(display_test::text_drawn_at(237, 80));
  EXPECT_FALSE(display_test::text_drawn_at(267, 80));
  EXPECT_EQ(display_test::lines_starting("text 1 80 "),
            std::vector<std::string>{text_line(1, 80, 7, "TWENTYTHREE CHARACTERSX")});
}

TEST(TeamScreen, SwitchesChooseWhatTheCycleDraws) {
  struct Case {
    const char* name;
    int verandering, natver, getalver, eenkeerprijs;
    std::size_t lines;  // trace lines of the cycle
  };
  // natver governs 1 item of a row and getalver 7, so leaving both out gives 16 * 19 + 3 = 307
  // lines. The points take 3 lines in any cycle with verandering at 1, and the price total adds 3
  // more. In the first case natver and getalver are on and still nothing is drawn.
  const Case cases[] = {
      {"a pure cursor move draws nothing", 0, 1, 1, 1, 0},
      {"rows without nationality or skills", 1, 0, 0, 1, 16 * (items_per_row - 8) + 3},
      {"rows with nationality only", 1, 1, 0, 1, 16 * (items_per_row - 7) + 3},
      {"rows with skills only", 1, 0, 1, 1, 16 * (items_per_row - 1) + 3},
      {"everything and the price total", 1, 1, 1, 0, 16 * items_per_row + 3 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_graphics();
    display::TeamView state = club_on_screen();
    state.screen.verandering = static_cast<int16_t>(c.verandering);
    state.screen.natver = static_cast<int16_t>(c.natver);
    state.screen.getalver = static_cast<int16_t>(c.getalver);
    state.screen.eenkeerprijs = static_cast<int16_t>(c.eenkeerprijs);
    display::draw_cycle(state);
    EXPECT_EQ(test_support::trace_lines().size(), c.lines);
    // One spot stands for each switch: the nationality of row 3, one of its skills, and the label
    // of the price total.
    EXPECT_EQ(display_test::text_drawn_at(177, 140), c.verandering == 1 && c.natver == 1);
    EXPECT_EQ(display_test::text_drawn_at(410, 140), c.verandering == 1 && c.getalver == 1);
    EXPECT_EQ(display_test::text_drawn_at(376, 420), c.eenkeerprijs == 0);
    EXPECT_EQ(state.y2, c.verandering == 1 ? 20 : 4);
  }
}

TEST(TeamScreen, PointsTotalIsRecountedEachCycleAndThePriceTotalDrawnOnce) {
  start_graphics();
  display::TeamView state;
  state.country.aantalclubs = 1;
  // The points are 16 players with 7 skills of 15, which makes 1680.
  state.country.club[0] = display_test::plain_club("ALL FIFTEEN", 15, 50);
  // 2000 + 250 + 65 + 30 thousand; the other rows have code 50, which counts nothing.
  state.country.club[0].speler[0].waarde = 35;
  state.country.club[0].speler[1].waarde = 15;
  state.country.club[0].speler[2].waarde = 5;
  state.country.club[0].speler[3].waarde = 2;
  state.screen.clubteller = 0;
  state.screen.verandering = state.screen.natver = state.screen.getalver = 1;
  state.screen.eenkeerprijs = 0;
  // Leftovers from an earlier count: the totals below come out right only if both sums are set
  // back before the rows are added up.
  state.screen.totaalpunten = 999;
  state.screen.teamwaarde = 77.0;
  display::draw_cycle(state);
  const std::vector<std::string>& trace = test_support::trace_lines();
  ASSERT_GE(trace.size(), 6u);
  // The bar comes before the points because text is drawn over what is there, and the old number
  // would show through the new one. Four digits from x 570 take 32 pixels, which the bar to x 610
  // covers. The price is drawn once and gets no bar.
  EXPECT_EQ(std::vector<std::string>(trace.end() - 6, trace.end()),
            (std::vector<std::string>{
                shape_line("bar", 570, 408, 610, 419, 0),
                text_line(376, 410, 7, "Total points in Team: "),
                text_line(570, 410, 7, "1680"),
                text_line(376, 420, 7, "Total Teamprice: "),
                text_line(570, 420, 7, "2.345"),
                text_line(620, 420, 7, "M"),
            }));
  EXPECT_EQ(state.screen.textpunten, 1680);
  EXPECT_DOUBLE_EQ(state.screen.textprijs, 2.345);
  EXPECT_EQ(state.screen.eenkeerprijs, 1);
  // Only the four players with a priced code have text in the price column; code 50 draws nothing
  // there, just as it adds nothing to the total.
  EXPECT_EQ(display_test::lines_starting("text 267 ").size(), 4u);

  // The next cycle counts afresh and leaves the price total alone.
  state.country.club[0].speler[5].passing = 14;
  state.country.club[0].speler[0].waarde = 49;
  test_support::clear_trace();
  display::draw_cycle(state);
  EXPECT_EQ(state.screen.textpunten, 1679);
  EXPECT_EQ(display_test::lines_starting("text 570 410 "),
            std::vector<std::string>{text_line(570, 410, 7, "1679")});
  EXPECT_FALSE(display_test::text_drawn_at(376, 420));
  EXPECT_DOUBLE_EQ(state.screen.textprijs, 2.345);
}

// Back from the text sheet on a fresh screen, the next cycle shows what a fresh entry shows.
TEST(TeamScreen, RedrawAfterSheetGivesTheScreenOfAFreshEntry) {
  display::TeamView entered = club_on_screen();
  start_graphics();
  display::team_screen_entry(entered);
  display::draw_cycle(entered);
  std::vector<int> fresh;
  // The pixels have to be saved before the screen is started again for the second way in. Both
  // loops read row by row, so equal vectors mean equal screens.
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x) fresh.push_back(platform::getpixel(x, y));

  display::TeamView back = club_on_screen();
  // The switches are the reverse of what the redraw must leave. The cursor is away from 0, 0
  // because redraw_after_sheet, unlike team_screen_entry, has to keep it where it was.
  back.cursor.x = -1;
  back.cursor.y = 7;
  back.screen.verandering = back.screen.natver = back.screen.getalver = 0;
  back.screen.eenkeerprijs = 1;
  start_graphics();
  display::redraw_after_sheet(back);
  EXPECT_EQ(back.screen.verandering, 1);
  EXPECT_EQ(back.screen.natver, 1);
  EXPECT_EQ(back.screen.getalver, 1);
  EXPECT_EQ(back.screen.eenkeerprijs, 0);
  EXPECT_EQ(back.cursor.x, -1);
  EXPECT_EQ(back.cursor.y, 7);
  display::draw_cycle(back);
  std::vector<int> again;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x) again.push_back(platform::getpixel(x, y));
  // The two states have different cursors, so this also expects the picture after a cycle not to
  // depend on the cursor's position.
  EXPECT_EQ(again, fresh);
  EXPECT_DOUBLE_EQ(back.screen.textprijs, entered.screen.textprijs);
}

}  // namespace
