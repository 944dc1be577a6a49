// The team screen: fixed frame, dividers, entry, the row pass with its switches, totals.
#include "display/teamscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/graphics.h"

namespace {

using display_test::shape_line;
using display_test::text_line;

std::string vertical_line(int x, int y, std::string_view s) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " 2 v 1 \"" + std::string(s) + "\"";
}

void start_graphics() {
  platform::headless_start("");
  platform::initgraph();
  platform::headless_clear_trace();
}

TEST(TeamScreen, ClubschermDrawsEveryFixedItemAndLeavesHorizontalColourSeven) {
  start_graphics();
  platform::setcolor(3);
  display::clubscherm();
  const std::vector<std::string> expected = {
      text_line(0, 1, 4, "Clubname: "),
      text_line(0, 10, 4, "Coach: "),
      text_line(0, 25, 4, "Formation: "),
      text_line(0, 34, 4, "Division: "),
      text_line(0, 55, 4, "Players"),
      text_line(278, 2, 7, "P=Printscreen"),
      text_line(278, 10, 7, "C=Change Players"),
      shape_line("rect", 276, 0, 405, 18, 14),
      text_line(175, 45, 2, "Nat"),
      text_line(160, 56, 2, "nr."),
      text_line(205, 45, 2, "Nr"),
      text_line(232, 45, 2, "Pos"),
      text_line(264, 45, 2, "Price"),
      text_line(315, 45, 2, "Color"),
      text_line(355, 42, 2, "*"),
      text_line(272, 55, 2, "(\x9C)"),
      text_line(368, 448, 2, "*"),
      text_line(376, 450, 4, "Blond: White face, Fair hair"),
      text_line(376, 458, 4, "Dark : White face, Dark hair"),
      text_line(376, 466, 4, "Black: Black face, Dark hair"),
      text_line(150, 405, 4, "HOME"),
      text_line(250, 405, 4, "AWAY"),
      shape_line("line", 150, 413, 180, 413, 4),
      shape_line("line", 250, 413, 281, 413, 4),
      text_line(0, 420, 2, "Shirt:"),
      text_line(0, 430, 2, "1st Color Shirt:"),
      text_line(0, 440, 2, "2nd Color Shirt:"),
      text_line(0, 450, 2, "Shorts Color:"),
      text_line(0, 460, 2, "Socks Color:"),
      vertical_line(378, 1, "PASSING  "),
      vertical_line(418, 0, "SHOOTING "),
      vertical_line(458, 0, "HEADING  "),
      vertical_line(498, 0, "TACKLING "),
      vertical_line(538, 0, "CONTROL  "),
      vertical_line(578, 0, "SPEED    "),
      vertical_line(618, 0, "FINISHING"),
      shape_line("line", 0, 75, 630, 75, 4),
      shape_line("line", 0, 113, 630, 113, 1),
      shape_line("line", 0, 393, 630, 393, 1),
  };
  EXPECT_EQ(display_test::trace(), expected);
  EXPECT_EQ(platform::getcolor(), 7);
  platform::headless_clear_trace();
  platform::outtextxy(1, 1, "A");
  EXPECT_EQ(display_test::trace(), std::vector<std::string>{text_line(1, 1, 7, "A")});
}

TEST(TeamScreen, LijnErasesEveryDividerPlaceThenDrawsTheTwoOfTheFormation) {
  struct Case {
    int code;
    int first, second;
  };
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
    for (int k = 0; k <= 12; ++k) expected.push_back(shape_line("line", 0, 133 + 20 * k, 630, 133 + 20 * k, 0));
    expected.push_back(shape_line("line", 0, c.first, 630, c.first, 1));
    expected.push_back(shape_line("line", 0, c.second, 630, c.second, 1));
    EXPECT_EQ(display_test::trace(), expected);
    EXPECT_EQ(platform::getcolor(), 1);
  }
}

TEST(TeamScreen, ChangingFormationMovesTheDividersAndKeepsTheFixedLines) {
  start_graphics();
  display::clubscherm();
  display::lijn(11);  // DEFEND: 253 and 353
  display::lijn(10);  // ATTACK: 193 and 273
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
  display::TeamView state;
  state.aantalclubs = 2;
  state.club[0] = display_test::plain_club("OTHER CLUB");
  state.club[1] = display_test::plain_club("EXAMPLE ROVERS");
  teamdata::speler_info& p = state.club[1].speler[3];
  p.nationaliteit = 13;
  display_test::set_name(p.naam, "JOHN Q. SAMPLE");
  p.kleur = 2;
  p.rugnummer = static_cast<int8_t>(200);  // the byte 200 is -56
  p.plaats = 5;
  p.waarde = 20;
  p.passing = 12;
  p.shooting = 13;
  p.heading = 14;
  p.tackling = 15;
  p.control = 0;
  p.speed = 7;
  p.finishing = 3;
  state.clubteller = 1;
  return state;
}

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

TEST(TeamScreen, EntryClearsDrawsTheHeaderValuesThenTheFrameAndDividers) {
  start_graphics();
  display::clubscherm();
  display::lijn(0);
  const std::vector<std::string> frame_and_dividers = display_test::trace();

  display::TeamView state = club_on_screen();
  state.x = -3;
  state.y = 12;
  state.toets = 13;
  state.eenkeerprijs = 1;
  start_graphics();
  display::team_screen_entry(state);
  std::vector<std::string> expected = {"clear"};
  const std::vector<std::string> header = header_and_kit_lines();
  expected.insert(expected.end(), header.begin(), header.begin() + 4);
  expected.insert(expected.end(), frame_and_dividers.begin(), frame_and_dividers.end());
  EXPECT_EQ(display_test::trace(), expected);
  EXPECT_EQ(state.toets, 0);
  EXPECT_EQ(state.x, 0);
  EXPECT_EQ(state.y, 0);
  EXPECT_EQ(state.verandering, 1);
  EXPECT_EQ(state.getalver, 1);
  EXPECT_EQ(state.natver, 1);
  EXPECT_EQ(state.eenkeerprijs, 0);
}

// The row pass draws 27 items per plain row: nationality, 7 skills, name, skin/hair, shirt
// number, position, 4 header values, 10 kit values and the price.
constexpr std::size_t items_per_row = 27;

TEST(TeamScreen, RowPassDrawsEveryItemOfARowInOrderAtItsPlace) {
  start_graphics();
  display::TeamView state = club_on_screen();
  state.verandering = state.natver = state.getalver = 1;
  state.eenkeerprijs = 1;
  display::draw_cycle(state);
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

  const std::vector<std::string>& trace = platform::headless_trace();
  ASSERT_EQ(trace.size(), 16 * items_per_row + 3);
  EXPECT_EQ(std::vector<std::string>(trace.begin() + 3 * items_per_row,
                                     trace.begin() + 4 * items_per_row),
            row3);
  // The first and last rows are at y 80 and 380.
  EXPECT_EQ(trace[0], text_line(177, 80, 7, "ENG"));
  EXPECT_EQ(trace[15 * items_per_row], text_line(177, 380, 7, "ENG"));
  EXPECT_EQ(trace[16 * items_per_row - 1], text_line(267, 380, 7, "130K"));
  EXPECT_EQ(state.eenkeerprijs, 1);
}

TEST(TeamScreen, OddValuesLeaveTheirSpotEmptyAndNamesStopAtTheirField) {
  start_graphics();
  display::TeamView state = club_on_screen();
  teamdata::speler_info& p = state.club[1].speler[0];
  p.nationaliteit = 200;
  p.kleur = 3;
  p.plaats = 8;
  p.waarde = 50;
  display_test::set_name(p.naam, "TWENTYTHREE CHARACTERSX");  // all 23 bytes, no zero
  state.verandering = state.natver = state.getalver = 1;
  state.eenkeerprijs = 1;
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
    state.verandering = static_cast<int16_t>(c.verandering);
    state.natver = static_cast<int16_t>(c.natver);
    state.getalver = static_cast<int16_t>(c.getalver);
    state.eenkeerprijs = static_cast<int16_t>(c.eenkeerprijs);
    display::draw_cycle(state);
    EXPECT_EQ(platform::headless_trace().size(), c.lines);
    EXPECT_EQ(display_test::text_drawn_at(177, 140), c.verandering == 1 && c.natver == 1);
    EXPECT_EQ(display_test::text_drawn_at(410, 140), c.verandering == 1 && c.getalver == 1);
    EXPECT_EQ(display_test::text_drawn_at(376, 420), c.eenkeerprijs == 0);
    EXPECT_EQ(state.y2, c.verandering == 1 ? 20 : 4);
  }
}

TEST(TeamScreen, PointsTotalIsRecountedEachCycleAndThePriceTotalDrawnOnce) {
  start_graphics();
  display::TeamView state;
  state.aantalclubs = 1;
  state.club[0] = display_test::plain_club("ALL FIFTEEN", 15, 50);
  // 2000 + 250 + 65 + 30 thousand; the other rows have code 50, which counts nothing.
  state.club[0].speler[0].waarde = 35;
  state.club[0].speler[1].waarde = 15;
  state.club[0].speler[2].waarde = 5;
  state.club[0].speler[3].waarde = 2;
  state.clubteller = 0;
  state.verandering = state.natver = state.getalver = 1;
  state.eenkeerprijs = 0;
  state.totaalpunten = 999;
  state.teamwaarde = 77.0;
  display::draw_cycle(state);
  const std::vector<std::string>& trace = platform::headless_trace();
  ASSERT_GE(trace.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(trace.end() - 6, trace.end()),
            (std::vector<std::string>{
                shape_line("bar", 570, 408, 610, 419, 0),
                text_line(376, 410, 7, "Total points in Team: "),
                text_line(570, 410, 7, "1680"),
                text_line(376, 420, 7, "Total Teamprice: "),
                text_line(570, 420, 7, "2.345"),
                text_line(620, 420, 7, "M"),
            }));
  EXPECT_EQ(state.textpunten, 1680);
  EXPECT_DOUBLE_EQ(state.textprijs, 2.345);
  EXPECT_EQ(state.eenkeerprijs, 1);
  EXPECT_EQ(display_test::lines_starting("text 267 ").size(), 4u);

  // The next cycle counts afresh and leaves the price total alone.
  state.club[0].speler[5].passing = 14;
  state.club[0].speler[0].waarde = 49;
  platform::headless_clear_trace();
  display::draw_cycle(state);
  EXPECT_EQ(state.textpunten, 1679);
  EXPECT_EQ(display_test::lines_starting("text 570 410 "),
            std::vector<std::string>{text_line(570, 410, 7, "1679")});
  EXPECT_FALSE(display_test::text_drawn_at(376, 420));
  EXPECT_DOUBLE_EQ(state.textprijs, 2.345);
}

// Back from the text sheet on a fresh screen, the next cycle shows what a fresh entry shows.
TEST(TeamScreen, RedrawAfterSheetGivesTheScreenOfAFreshEntry) {
  display::TeamView entered = club_on_screen();
  start_graphics();
  display::team_screen_entry(entered);
  display::draw_cycle(entered);
  std::vector<int> fresh;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x) fresh.push_back(platform::getpixel(x, y));

  display::TeamView back = club_on_screen();
  back.x = -1;
  back.y = 7;
  back.verandering = back.natver = back.getalver = 0;
  back.eenkeerprijs = 1;
  start_graphics();
  display::redraw_after_sheet(back);
  EXPECT_EQ(back.verandering, 1);
  EXPECT_EQ(back.natver, 1);
  EXPECT_EQ(back.getalver, 1);
  EXPECT_EQ(back.eenkeerprijs, 0);
  EXPECT_EQ(back.x, -1);
  EXPECT_EQ(back.y, 7);
  display::draw_cycle(back);
  std::vector<int> again;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x) again.push_back(platform::getpixel(x, y));
  EXPECT_EQ(again, fresh);
  EXPECT_DOUBLE_EQ(back.textprijs, entered.textprijs);
}

}  // namespace
