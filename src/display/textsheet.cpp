// The text team sheet: the shown club as plain text on the 80x25 screen.
#include "display/textsheet.h"

#include <array>
#include <string_view>

#include "display/codes.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "teamdata/prices.h"

namespace display {
namespace {

constexpr std::string_view column_header =
    "Color Nr Name                   Pos  Nat   Price   P   V   H   T   C   S   F";
constexpr std::string_view rule =
    "--------------------------------------------------------------------------------";
// The credits fill row 24 exactly; the contact line stays within row 25, and no newline
// follows it, so the sheet never scrolls.
constexpr std::string_view credits_line =
    "Pitchora Team Editor v2.2  -  (c) April 1997 by Bas Hoekschop and Tom Strafschop";
constexpr std::string_view contact_line =
    "Contact: bas@example.org, tom@example.org - www.example.org/pitchora";
static_assert(rule.size() == 80);
static_assert(credits_line.size() == 80);
static_assert(contact_line.size() == 68);

constexpr int first_player_row = 5;
constexpr std::array<int, 7> skill_columns = {52, 56, 60, 64, 68, 72, 76};

void write_header(const teamdata::club_info& club) {
  platform::text_write("Club: ");
  platform::text_write(teamdata::name_view(club.naam));
  platform::gotoxy(1, 2);
  platform::text_write("Div:");
  div_text(club.divisie);
  platform::gotoxy(26, 1);
  platform::text_write("Coach: ");
  platform::text_write(teamdata::name_view(club.trainer));
  platform::gotoxy(63, 1);
  platform::text_write("Formation:");
  opstelling_text(club.opstelling);
  // From row 1 this puts the header on row 3; the rule on row 4 wraps to row 5 by itself.
  platform::text_write("\n\n");
  platform::text_write(column_header);
  platform::text_write("\n");
  platform::text_write(rule);
}

void write_player_line(int i, const teamdata::speler_info& speler) {
  const int row = i + first_player_row;
  platform::gotoxy(1, row);
  platform::text_write(kleur_label(speler.kleur));
  platform::gotoxy(7, row);
  platform::text_printf("%d", speler.rugnummer);
  platform::gotoxy(10, row);
  platform::text_write(teamdata::name_view(speler.naam));
  pos_text(i, speler.plaats);
  platform::gotoxy(37, row);
  platform::text_write("(   )");
  nat_text(i, speler.nationaliteit);
  waarde_text(i, speler.waarde);
  for (std::size_t s = 0; s < skill_columns.size(); ++s) {
    platform::gotoxy(skill_columns[s], row);
    platform::text_printf("%d", speler.*teamdata::skill_fields[s]);
  }
}

void write_footer(double textprijs, int textpunten) {
  platform::gotoxy(33, 22);
  platform::text_printf("Teamprice: %.3fM", textprijs);
  platform::gotoxy(62, 22);
  platform::text_printf("Teampoints: %d", textpunten);
  platform::gotoxy(1, 23);
  platform::text_write(rule);
  platform::text_write(credits_line);
  platform::text_write(contact_line);
}

// Any key, or a click, leaves the sheet. The scan code of an extended key is taken here as
// well: left waiting, it would reach the team screen as a key of its own (Ctrl+Up would
// raise the value under the cursor).
void wait_for_any_key() {
  if (platform::getch_or_click() == 0) platform::getch();
}

}  // namespace

void text_sheet(TeamView& state) {
  if (state.cursor.y < 0) state.cursor.y = 0;
  platform::closegraph();
  platform::clrscr();
  state.cursor.x = -1;
  write_sheet(state.country.club[state.screen.clubteller], state.screen.textprijs, state.screen.textpunten);
  wait_for_any_key();
}

void write_sheet(const teamdata::club_info& club, double textprijs, int textpunten) {
  write_header(club);
  for (int i = 0; i < teamdata::players_per_club; ++i) write_player_line(i, club.speler[i]);
  write_footer(textprijs, textpunten);
}

}  // namespace display
