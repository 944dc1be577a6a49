// The text team sheet: the whole 80x25 screen of a small club, and the way through it.
#include "display/textsheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace {

// Division 4, a formation without a label, and a first player with every odd value the
// sheet has to leave blank.
display::TeamView sheet_fixture() {
  display::TeamView state;
  state.country.aantalclubs = 2;
  state.country.club[0] = display_test::plain_club("NOT THIS ONE");
  teamdata::club_info& club = state.country.club[1];
  // This assignment replaces the whole club, so it has to come before the single fields are
  // changed.
  club = display_test::plain_club("NORTHFIELD UTD");
  club.divisie = 4;
  club.opstelling = 13;
  teamdata::speler_info& first = club.speler[0];
  first.kleur = 3;
  first.nationaliteit = 200;
  // The longest name here leaves one byte of the 23 for the zero and fills the sheet's name
  // column, with a single blank left before the position.
  display_test::set_name(first.naam, "ABCDEFGHIJKLMNOPQRSTUV");  // 22 characters
  first.waarde = 0;
  first.passing = 1;
  first.shooting = 2;
  first.heading = 3;
  first.tackling = 4;
  first.control = 5;
  first.speed = 6;
  first.finishing = 7;
  // Read as -56, this number takes all three places of its column, so the name follows it without
  // a gap.
  club.speler[1].rugnummer = static_cast<int8_t>(200);
  // Codes 0, 48 and 49 cover the ends of the price list: they show as 25K-, 15M and 15M+.
  club.speler[2].waarde = 49;
  club.speler[2].passing = club.speler[2].shooting = club.speler[2].heading = 15;
  club.speler[2].tackling = club.speler[2].control = club.speler[2].speed = 15;
  club.speler[2].finishing = 15;
  // The widest value a skill byte can hold, four characters; as the last column it has room to the
  // right.
  club.speler[14].finishing = -128;
  teamdata::speler_info& last = club.speler[15];
  last.kleur = 0;
  last.nationaliteit = 152;
  last.plaats = 7;
  last.waarde = 48;
  last.passing = last.shooting = last.heading = last.tackling = 0;
  last.control = last.speed = last.finishing = 0;
  state.screen.clubteller = 1;
  // These totals do not match the players, whose skills add up to 455. The sheet must print the
  // stored numbers and not count again.
  state.screen.textprijs = 12.345;
  state.screen.textpunten = 750;
  return state;
}

// A row of the text screen with its trailing blanks removed.
std::string screen_row(int row) {
  std::string text;
  for (int column = 1; column <= platform::text_columns; ++column) {
    text += static_cast<char>(platform::text_cell(column, row));
  }
  // For an empty row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The keys are handed over before the sheet runs, since text_sheet reads one before it returns.
// Graphics mode is started because the sheet begins by leaving it, and clearing the trace
// afterwards makes that switch the first line recorded.
void show_sheet(display::TeamView& state, const std::string& keys) {
  test_support::start_headless(keys);
  platform::initgraph();
  test_support::clear_trace();
  display::text_sheet(state);
}

TEST(TextSheet, ShowsTheClubAsTheWholeTextScreen) {
  display::TeamView state = sheet_fixture();
  show_sheet(state, "<Space>");
  const std::vector<std::string> expected = {
      "Club: NORTHFIELD UTD     Coach: SIR T. EXAMPLE                Formation:",
      "Div:  Non-League",
      "Color Nr Name                   Pos  Nat   Price   P   V   H   T   C   S   F",
      "--------------------------------------------------------------------------------",
      "      1  ABCDEFGHIJKLMNOPQRSTUV G   (   )  25K-    1   2   3   4   5   6   7",
      "Blond -56PLAYER 02              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 3  PLAYER 03              D   (ENG)  15M+    15  15  15  15  15  15  15",
      "Blond 4  PLAYER 04              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 5  PLAYER 05              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 6  PLAYER 06              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 7  PLAYER 07              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 8  PLAYER 08              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 9  PLAYER 09              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 10 PLAYER 10              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 11 PLAYER 11              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 12 PLAYER 12              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 13 PLAYER 13              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 14 PLAYER 14              D   (ENG)  130K    5   5   5   5   5   5   5",
      "Blond 15 PLAYER 15              D   (ENG)  130K    5   5   5   5   5   5   -128",
      "Dark  16 PLAYER 16              A   (CUS)  15M     0   0   0   0   0   0   0",
      "",
      "                                Teamprice: 12.345M           Teampoints: 750",
      "--------------------------------------------------------------------------------",
  };
  // Text rows count from 1 and the vector from 0. Rows 24 and 25 are checked separately below by
  // length and by parts of their text.
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(screen_row(row), expected[row - 1]) << "row " << row;

  // The credits fill row 24 to its last cell; the contact line ends inside row 25, so
  // nothing scrolled (row 1 is still the club line above).
  const std::string credits = screen_row(24);
  EXPECT_EQ(credits.size(), 80u);
  EXPECT_NE(credits.find("2.2"), std::string::npos);
  EXPECT_NE(credits.find("Pitchora"), std::string::npos);
  const std::string contact = screen_row(25);
  EXPECT_EQ(contact.size(), 68u);
  EXPECT_NE(contact.find("example."), std::string::npos);
  EXPECT_NE(credits[0], ' ');
  EXPECT_NE(contact[0], ' ');

  // Leaving graphics mode is the one traced action, and the sheet does not switch back. The caller
  // has to start graphics again before it draws the team screen.
  EXPECT_EQ(display_test::trace(), std::vector<std::string>{"graph off"});
  EXPECT_FALSE(platform::in_graphics_mode());
}

TEST(TextSheet, MovesTheCursorToTheSkinColumnAndAHeaderRowToTheFirstPlayer) {
  struct Case {
    int x, y;
    int y_after;
  };
  // x ends at -1 from either side. A negative y becomes 0, while 0 and above is kept, even 18,
  // which lies beyond the last player row, 15.
  const Case cases[] = {{3, -3, 0}, {-5, -2, 0}, {0, -1, 0}, {2, 0, 0}, {-4, 7, 7}, {-2, 18, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    display::TeamView state = sheet_fixture();
    state.cursor.x = static_cast<int16_t>(c.x);
    state.cursor.y = static_cast<int16_t>(c.y);
    show_sheet(state, "x");
    EXPECT_EQ(state.cursor.x, -1);
    EXPECT_EQ(state.cursor.y, c.y_after);
  }
}

TEST(TextSheet, ChangesNoStoredValueAndLeavesNoKeyBehind) {
  const char* scripts[] = {"<Esc>", "<Enter>", "<Ctrl+Up>", "<Down>", "p"};
  for (const char* keys : scripts) {
    SCOPED_TRACE(keys);
    display::TeamView state = sheet_fixture();
    // toets holds a value beforehand so that the check below can see whether the sheet replaces it
    // with the key it read.
    state.toets = 112;
    const display::TeamView before = state;
    show_sheet(state, keys);
    // An extended key is taken whole: its scan code must not reach the team screen.
    EXPECT_TRUE(platform::headless_keys_used_up());
    // The comparison covers the array of clubs as a whole, so a change to a club other than the
    // one shown is noticed too.
    EXPECT_EQ(std::memcmp(&state.country.club, &before.country.club, sizeof state.country.club), 0);
    EXPECT_EQ(state.toets, 112);
    EXPECT_EQ(state.screen.textpunten, before.screen.textpunten);
    EXPECT_EQ(state.screen.textprijs, before.screen.textprijs);
  }
}

TEST(TextSheet, ReadsOnlyOneKey) {
  display::TeamView state = sheet_fixture();
  // The first key is an extended one and q waits behind it. If the sheet took just half of the
  // extended key, getch would return the other half instead of q; if it read two keys, nothing
  // would be left.
  show_sheet(state, "<Ctrl+Up> q");
  EXPECT_FALSE(platform::headless_keys_used_up());
  EXPECT_EQ(platform::getch(), 'q');
}

}  // namespace
