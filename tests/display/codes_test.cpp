// The code tables as data, and what the label operations write where.
#include "display/codes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "teamdata/codes.h"
#include "teamdata/sheet.h"

namespace {

using display_test::start_screen;
using display_test::text_line;

// Checks the code tables in three steps: the labels themselves, the graphics operations that draw
// them, and the text operations that write them into a sheet of cells. Drawn output is read back
// from the headless trace and compared with lines made by text_line, so position, colour and text
// are checked together. Sheet output is read back cell by cell. The text tests share one sheet and
// its cursor, so each clears it before writing.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Ties a lookup function to its labels, where the place in the vector is the code. The lookups
// here take a signed byte; nationalities are tested apart because their codes go beyond 127.
struct SignedTable {
  const char* name;
  std::function<std::string_view(int8_t)> label;
  std::vector<std::string> labels;  // the label of code 0, 1, ...
};

std::vector<SignedTable> signed_tables() {
  // "5-3-2" stands at codes 3 and 9, so a formation's label doesn't lead back to one code. The
  // blank in "Dark " is part of the label, as the comparison is exact. The two division tables
  // differ only at code 4.
  return {
      {"positions", teamdata::pos_label, {"G", "RB", "LB", "D", "RW", "LW", "M", "A"}},
      {"formations", teamdata::opstelling_label,
       {"4-4-2", "5-4-1", "4-5-1", "5-3-2", "3-5-2", "4-3-3", "4-2-4", "3-4-3", "SWEEP",
        "5-3-2", "ATTACK", "DEFEND"}},
      {"divisions (screen)", teamdata::div_label,
       {"Premier", "First", "Second", "Third", "Non-Lg."}},
      {"divisions (sheet)", teamdata::div_text_label,
       {"Premier", "First", "Second", "Third", "Non-League"}},
      {"shirt styles", teamdata::shirt_label,
       {"Normal", "Sleeves", "Vert.stripes", "Horz.stripes"}},
      {"kit colours", teamdata::color_label,
       {"Gray", "White", "Black", "Orange", "Red", "Blue", "Bordeaux", "Light Blue", "Green",
        "Yellow"}},
      {"skin and hair", teamdata::kleur_label, {"Dark ", "Blond", "Black"}},
  };
}

TEST(CodeTables, EverySignedTableHasItsLabelsAndNothingOutsideThem) {
  for (const SignedTable& table : signed_tables()) {
    SCOPED_TRACE(table.name);
    // The counter is an int because an int8_t could never pass 127 and end the loop.
    for (int code = -128; code <= 127; ++code) {
      // The range is tested before the index is used; a code outside it must give an empty label.
      const std::string expected =
          code >= 0 && code < static_cast<int>(table.labels.size()) ? table.labels[code] : "";
      EXPECT_EQ(table.label(static_cast<int8_t>(code)), expected) << "code " << code;
    }
  }
}

TEST(CodeTables, NationalitiesAreTheFull153DistinctLabels) {
  // The order is the code, from ALB at 0 to CUS at 152. Each piece of the literal but the last
  // ends in a blank, without which the words on both sides of the join would become one.
  const std::vector<std::string> expected = words(
      "ALB AUT BEL BUL CRO CYP TCH DEN ENG EST FAR FIN FRA GER GRE HUN ISL ISR ITA LAT "
      "LIT LUX MLT HOL NIR NOR POL POR ROM RUS SMR SCO SLO SWE TUR UKR WAL YUG BLS SVK "
      "ESP ARM BOS AZB GEO SUI IRL MAC TRK LIE MOL CRC SAL GUA HON BHM MEX PAN USA BAH "
      "NIC VHF JAM TRI CAN BAR ELS SVC ARG BOL BRA CHL COL ECU PAR SUR URU VNZ GUY PER "
      "ALG SAF BOT BFS BUR LES ZAI ZAM GHA SEN CIV TUN MLI MDG CMR CHD UGA LIB MOZ KEN "
      "SUD SWA ANG TOG ZIM EGY TAN NIG ETH GAB SIE BEN CON GUI SRL MAR GAM MLW JAP TAI "
      "IND BAN BRU IRA JOR SRI SYR KOR IRN VIE MLY SAU YEM KUW LAD NKR OMA PAK PHI CHI "
      "SGP MAU MYA PAP TAD UZB QAT UAE AUS NZL FIJ SOL CUS");
  // Must stop the test on failure, since the loop below indexes the list up to 152.
  ASSERT_EQ(expected.size(), 153u);
  for (int code = 0; code < 153; ++code) EXPECT_EQ(teamdata::nat_label(code), expected[code]);
  // A set keeps one of each, so a repeated label would make it smaller than 153.
  EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 153u);
  // The stored byte is unsigned: 128..255 are codes too, and none of 153..255 has a label.
  for (int code = 153; code <= 255; ++code) EXPECT_EQ(teamdata::nat_label(code), "") << code;
  EXPECT_EQ(teamdata::nat_label(-1), "");
}

TEST(CodeTables, GraphicsOperationsWriteTheLabelAtTheirPointInTheCurrentColour) {
  test_support::start_headless("");
  platform::initgraph();
  test_support::clear_trace();
  // The operations set no colour of their own, so this 9 must appear in each line below.
  platform::setcolor(9);
  display::natxy(177, 80, 152);
  display::outposxy(237, 100, 2);
  display::opstellingxy(100, 25, 9);
  display::divisie(139, 2, 4);
  display::shirtxy(150, 420, 3);
  display::outcolorxy(250, 430, 7);
  EXPECT_EQ(display_test::trace(), (std::vector<std::string>{
                                       text_line(177, 80, 9, "CUS"),
                                       text_line(237, 100, 9, "LB"),
                                       text_line(100, 25, 9, "5-3-2"),
                                       text_line(139, 2, 9, "Non-Lg."),
                                       text_line(150, 420, 9, "Horz.stripes"),
                                       text_line(250, 430, 9, "Light Blue"),
                                   }));
}

TEST(CodeTables, GraphicsOperationsWriteNothingForACodeOutsideTheirTable) {
  test_support::start_headless("");
  platform::initgraph();
  test_support::clear_trace();
  // Most of these are the first code behind a table, such as 153, 8 or 12; the others lie further
  // out or below zero. -56 is how a signed byte reads a stored 200.
  display::natxy(177, 80, 153);
  display::natxy(177, 80, 255);
  display::outposxy(237, 80, 8);
  display::outposxy(237, 80, -1);
  display::opstellingxy(100, 25, 12);
  display::opstellingxy(100, 25, -128);
  display::divisie(100, 34, 5);
  display::shirtxy(150, 420, 4);
  display::outcolorxy(150, 430, 10);
  display::outcolorxy(150, 430, -56);
  display::outnumberxy(370, 80, 16);
  display::outnumberxy(370, 80, -3);
  // Not even an empty text may be drawn, as that would leave a line in the trace.
  EXPECT_EQ(display_test::trace(), std::vector<std::string>{});
}

TEST(CodeTables, SkillValuesMarkTheTopThreeAndAlwaysLeaveColourSeven) {
  struct Case {
    int value;
    int colour_before;
    std::string expected;  // the trace line, empty when nothing is written
  };
  // Up to 12 the colour set before is kept; 13, 14 and 15 bring their own colours 4, 6 and 15.
  // From 16 up and below zero nothing is written.
  const Case cases[] = {
      {0, 2, text_line(370, 80, 2, "0")},    {5, 2, text_line(370, 80, 2, "5")},
      {12, 9, text_line(370, 80, 9, "12")},  {13, 2, text_line(370, 80, 4, "13")},
      {14, 2, text_line(370, 80, 6, "14")},  {15, 2, text_line(370, 80, 15, "15")},
      {16, 2, ""},                           {-1, 2, ""},
      {-128, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    test_support::start_headless("");
    platform::initgraph();
    test_support::clear_trace();
    platform::setcolor(c.colour_before);
    display::outnumberxy(370, 80, static_cast<int8_t>(c.value));
    const std::vector<std::string> expected =
        c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
    EXPECT_EQ(display_test::trace(), expected);
    // Holds for the values that write nothing too, so a caller can't count on its own colour after
    // this operation.
    EXPECT_EQ(platform::getcolor(), 7);
  }
}

// The next cell along a row: after a 15 a plain value is back in the row colour.
TEST(CodeTables, AValueAfterAMarkedOneIsInColourSeven) {
  test_support::start_headless("");
  platform::initgraph();
  test_support::clear_trace();
  platform::setcolor(7);
  display::outnumberxy(370, 80, 15);
  display::outnumberxy(410, 80, 3);
  EXPECT_EQ(display_test::trace(), (std::vector<std::string>{text_line(370, 80, 15, "15"),
                                                             text_line(410, 80, 7, "3")}));
}

// The text sheet's cells, cleared.
common::TextCells sheet;

// The row of the sheet from column `from` for `count` cells.
std::string cells(int row, int from, int count) {
  std::string out;
  // cell takes the column first, while this helper takes the row first.
  for (int c = from; c < from + count; ++c) out += static_cast<char>(common::cell(sheet, c, row));
  return out;
}

TEST(CodeTables, TextOperationsWriteAtTheirFixedCells) {
  common::clear(sheet);
  // The number after the sheet is a line of the table that starts at row 5, so 0 is row 5 and 15
  // is row 20.
  teamdata::nat_text(sheet, 0, 152);          // column 38, row 5
  teamdata::pos_text(sheet, 15, 7);           // column 33, row 20
  teamdata::opstelling_text(sheet, 10);       // column 74, row 1
  teamdata::div_text(sheet, 4);               // column 7, row 2
  // Each check reads one cell more on both sides, so the blanks prove that the label starts in its
  // column and nothing follows it.
  EXPECT_EQ(cells(5, 37, 5), " CUS ");
  EXPECT_EQ(cells(20, 32, 3), " A ");
  EXPECT_EQ(cells(1, 73, 8), " ATTACK ");
  EXPECT_EQ(cells(2, 6, 12), " Non-League ");
}

// Without a label the cursor still moves, so what follows lands in the right column.
TEST(CodeTables, TextOperationsMoveTheCursorEvenWithoutALabel) {
  struct Case {
    const char* name;
    std::function<void()> write;
    int column, row;
  };
  const Case cases[] = {
      {"nationality 200", [] { teamdata::nat_text(sheet, 3, 200); }, 38, 8},
      {"position -1", [] { teamdata::pos_text(sheet, 15, -1); }, 33, 20},
      {"formation 12", [] { teamdata::opstelling_text(sheet, 12); }, 74, 1},
      {"division 5", [] { teamdata::div_text(sheet, 5); }, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    common::clear(sheet);
    // Parks the cursor away from the columns and rows under test, so an operation that didn't move
    // it would leave the "#" in row 12.
    common::go_to(sheet, 1, 12);
    c.write();
    common::write(sheet, "#");
    EXPECT_EQ(common::cell(sheet, c.column, c.row), '#');
    // The cells to the left must still be blank: for column 38 that is columns 1 to 37.
    EXPECT_EQ(cells(c.row, 1, c.column - 1), std::string(c.column - 1, ' '));
  }
}

TEST(PriceLabels, WaardeDrawsTheLabelAndReturnsTheAmount) {
  start_screen();
  platform::setcolor(14);
  // The amount counts in thousands: "1.5M" returns 1500 and "25K-" returns 25. The label is drawn
  // at y = 20 times the first argument, so 6 gives 120 and 19 gives 380.
  EXPECT_EQ(display::waarde(6, 31), 1500);
  EXPECT_EQ(display::waarde(19, 0), 25);
  // Codes without a label draw nothing and count nothing.
  EXPECT_EQ(display::waarde(7, 50), 0);
  EXPECT_EQ(display::waarde(7, -3), 0);
  const std::vector<std::string> expected = {"text 267 120 14 h 1 \"1.5M\"", "text 267 380 14 h 1 \"25K-\""};
  EXPECT_EQ(test_support::trace_lines(), expected);
}

TEST(PriceLabels, WaardeTextPrintsAtColumn44) {
  common::clear(sheet);
  // The label fills columns 44 to 47, so the bar written next shows in column 48 where the cursor
  // stopped. For code 50 there is no label and the bar lands in column 44 itself.
  teamdata::waarde_text(sheet, 0, 49);
  common::write(sheet, "|");
  teamdata::waarde_text(sheet, 15, 50);  // only the cursor moves
  common::write(sheet, "|");
  EXPECT_EQ(common::cell(sheet, 44, 5), '1');
  EXPECT_EQ(common::cell(sheet, 47, 5), '+');
  EXPECT_EQ(common::cell(sheet, 48, 5), '|');  // no blank or line end behind the label
  EXPECT_EQ(common::cell(sheet, 44, 20), '|');
}

}  // namespace
