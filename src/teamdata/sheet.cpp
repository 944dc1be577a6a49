// The text team sheet's content.
//
// Sections: [labels] the ..._text operations; [sheet] header, player lines and footer.
#include "teamdata/sheet.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "teamdata/codes.h"
#include "teamdata/fields.h"
#include "teamdata/prices.h"

namespace teamdata {
namespace {

using common::TextCells;

// ---- [labels] -------------------------------------------------------------------------

// Player lines of the sheet start on row 5.
constexpr int first_player_row = 5;

// The cursor moves even for an empty label, so whatever is written next without a go_to starts at
// this cell and not where the previous text ended.
void write_at_cell(TextCells& sheet, int column, int row, std::string_view label) {
  common::go_to(sheet, column, row);
  if (!label.empty()) common::write(sheet, label);
}

// ---- [sheet] --------------------------------------------------------------------------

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
// The footer writes rule, credits and contact line in a row with no newline between them. Only a
// full 80 columns carries the cursor to the next row, so a text one character shorter would pull
// the following one up onto its row.
static_assert(rule.size() == 80);
static_assert(credits_line.size() == 80);
static_assert(contact_line.size() == 68);

// The columns of the letters P to F in column_header; moving one means moving the other.
constexpr std::array<int, 7> skill_columns = {52, 56, 60, 64, 68, 72, 76};

// Room for any number these formats print, the longest double of "%.3f" included.
void write_number(TextCells& sheet, const char* format, double value) {
  // The largest double has 309 digits before the point; with sign, point, three decimals,
  // "Teamprice: ", "M" and the closing zero that makes 327 bytes. A longer format must still fit,
  // since snprintf returns the length it wanted and not the length it stored.
  char text[352];
  const int length = std::snprintf(text, sizeof text, format, value);
  if (length > 0) common::write(sheet, std::string_view(text, static_cast<std::size_t>(length)));
}

void write_number(TextCells& sheet, const char* format, int value) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, format, value);
  if (length > 0) common::write(sheet, std::string_view(text, static_cast<std::size_t>(length)));
}

void write_header(TextCells& sheet, const club_info& club) {
  common::write(sheet, "Club: ");
  common::write(sheet, name_view(club.naam));
  common::go_to(sheet, 1, 2);
  common::write(sheet, "Div:");
  div_text(sheet, club.divisie);
  common::go_to(sheet, 26, 1);
  common::write(sheet, "Coach: ");
  common::write(sheet, name_view(club.trainer));
  common::go_to(sheet, 63, 1);
  common::write(sheet, "Formation:");
  // Comes last of the labels because it leaves the cursor on row 1, from which the newlines below
  // are counted. After div_text on row 2 the column header would land one row too low.
  opstelling_text(sheet, club.opstelling);
  // From row 1 this puts the header on row 3; the rule on row 4 wraps to row 5 by itself.
  common::write(sheet, "\n\n");
  common::write(sheet, column_header);
  common::write(sheet, "\n");
  common::write(sheet, rule);
}

void write_player_line(TextCells& sheet, const club_info& club, int i) {
  const speler_info& speler = club.speler[i];
  const int row = i + first_player_row;
  common::go_to(sheet, 1, row);
  common::write(sheet, kleur_label(speler.kleur));
  common::go_to(sheet, 7, row);
  write_number(sheet, "%d", speler.rugnummer);
  common::go_to(sheet, 10, row);
  // A name filling all 23 bytes ends in column 32, right before the position label at 33.
  common::write(sheet, name_view(speler.naam));
  pos_text(sheet, i, speler.plaats);
  common::go_to(sheet, 37, row);
  // The brackets go first and nat_text then fills the blanks from column 38; the other way round
  // the blanks would wipe out the label.
  common::write(sheet, "(   )");
  nat_text(sheet, i, speler.nationaliteit);
  waarde_text(sheet, i, speler.waarde);
  for (std::size_t s = 0; s < skill_columns.size(); ++s) {
    common::go_to(sheet, skill_columns[s], row);
    // Entry s of skill_fields() has to be the skill whose letter heads column s.
    write_number(sheet, "%d", field_value(skill_fields()[s], club, i));
  }
}

void write_footer(TextCells& sheet, double textprijs, int textpunten) {
  common::go_to(sheet, 33, 22);
  write_number(sheet, "Teamprice: %.3fM", textprijs);
  common::go_to(sheet, 62, 22);
  write_number(sheet, "Teampoints: %d", textpunten);
  common::go_to(sheet, 1, 23);
  common::write(sheet, rule);
  common::write(sheet, credits_line);
  common::write(sheet, contact_line);
}

}  // namespace

// ypos is the player's index, not a screen row: 0 gives row 5 and 15 gives row 20.
void nat_text(TextCells& sheet, int ypos, int nat) {
  write_at_cell(sheet, 38, ypos + first_player_row, nat_label(nat));
}

void pos_text(TextCells& sheet, int ypos, int8_t veldpos) {
  write_at_cell(sheet, 33, ypos + first_player_row, pos_label(veldpos));
}

void waarde_text(TextCells& sheet, int ypos, int8_t getal) {
  write_at_cell(sheet, 44, ypos + first_player_row, price_label(getal));
}

void opstelling_text(TextCells& sheet, int8_t opstelling) { write_at_cell(sheet, 74, 1, opstelling_label(opstelling)); }

// Column 7 puts the division under the club name, which follows the six characters of "Club: ".
void div_text(TextCells& sheet, int8_t code) { write_at_cell(sheet, 7, 2, div_text_label(code)); }

common::TextCells sheet_cells(const club_info& club, double textprijs, int textpunten) {
  TextCells sheet;
  common::clear(sheet);
  // The header's first write has no go_to and relies on the cleared sheet's cursor.
  write_header(sheet, club);
  for (int i = 0; i < players_per_club; ++i) write_player_line(sheet, club, i);
  write_footer(sheet, textprijs, textpunten);
  return sheet;
}

}  // namespace teamdata
