// The code tables and their output operations.
//
// Sections: [tables] one array per stored code, indexed by the code; [lookup] the label of
// a code; [graphics] the ...xy operations; [text sheet] the ..._text operations.
#include "display/codes.h"

#include <array>
#include <cstddef>

#include "platform/console.h"
#include "platform/graphics.h"
#include "teamdata/prices.h"

namespace display {
namespace {

// ---- [tables] -------------------------------------------------------------------------

constexpr std::array<std::string_view, 8> positions = {
    "G",   // 0 goalkeeper
    "RB",  // 1
    "LB",  // 2
    "D",   // 3
    "RW",  // 4
    "LW",  // 5
    "M",   // 6
    "A",   // 7
};

// Codes 3 and 9 share a label but are two formations (each has its own divider rows).
constexpr std::array<std::string_view, 12> formations = {
    "4-4-2",   // 0
    "5-4-1",   // 1
    "4-5-1",   // 2
    "5-3-2",   // 3
    "3-5-2",   // 4
    "4-3-3",   // 5
    "4-2-4",   // 6
    "3-4-3",   // 7
    "SWEEP",   // 8
    "5-3-2",   // 9
    "ATTACK",  // 10
    "DEFEND",  // 11
};

// The graphics screens have room for the short form of division 4 only.
constexpr std::array<std::string_view, 5> divisions_screen = {
    "Premier", "First", "Second", "Third", "Non-Lg.",
};
constexpr std::array<std::string_view, 5> divisions_sheet = {
    "Premier", "First", "Second", "Third", "Non-League",
};

constexpr std::array<std::string_view, 4> shirt_styles = {
    "Normal",        // 0
    "Sleeves",       // 1
    "Vert.stripes",  // 2
    "Horz.stripes",  // 3
};

// Only names: a kit colour label is written in the current drawing colour.
constexpr std::array<std::string_view, 10> kit_colours = {
    "Gray",        // 0
    "White",       // 1
    "Black",       // 2
    "Orange",      // 3
    "Red",         // 4
    "Blue",        // 5
    "Bordeaux",    // 6
    "Light Blue",  // 7
    "Green",       // 8
    "Yellow",      // 9
};

// All five characters wide, so each overwrites the whole spot of the others.
constexpr std::array<std::string_view, 3> skin_hair = {
    "Dark ",  // 0
    "Blond",  // 1
    "Black",  // 2
};

constexpr std::array<std::string_view, 16> skill_values = {
    "0", "1", "2",  "3",  "4",  "5",  "6",  "7",
    "8", "9", "10", "11", "12", "13", "14", "15",
};

// The skill values with a colour of their own; every other value keeps the caller's colour.
struct SkillColour {
  int value;
  int colour;
};
constexpr std::array<SkillColour, 3> skill_colours = {{
    {13, 4},
    {14, 6},
    {15, 15},
}};

constexpr std::array<std::string_view, 153> nationalities = {
    "ALB", "AUT", "BEL", "BUL", "CRO", "CYP", "TCH", "DEN", "ENG", "EST",  //   0
    "FAR", "FIN", "FRA", "GER", "GRE", "HUN", "ISL", "ISR", "ITA", "LAT",  //  10
    "LIT", "LUX", "MLT", "HOL", "NIR", "NOR", "POL", "POR", "ROM", "RUS",  //  20
    "SMR", "SCO", "SLO", "SWE", "TUR", "UKR", "WAL", "YUG", "BLS", "SVK",  //  30
    "ESP", "ARM", "BOS", "AZB", "GEO", "SUI", "IRL", "MAC", "TRK", "LIE",  //  40
    "MOL", "CRC", "SAL", "GUA", "HON", "BHM", "MEX", "PAN", "USA", "BAH",  //  50
    "NIC", "VHF", "JAM", "TRI", "CAN", "BAR", "ELS", "SVC", "ARG", "BOL",  //  60
    "BRA", "CHL", "COL", "ECU", "PAR", "SUR", "URU", "VNZ", "GUY", "PER",  //  70
    "ALG", "SAF", "BOT", "BFS", "BUR", "LES", "ZAI", "ZAM", "GHA", "SEN",  //  80
    "CIV", "TUN", "MLI", "MDG", "CMR", "CHD", "UGA", "LIB", "MOZ", "KEN",  //  90
    "SUD", "SWA", "ANG", "TOG", "ZIM", "EGY", "TAN", "NIG", "ETH", "GAB",  // 100
    "SIE", "BEN", "CON", "GUI", "SRL", "MAR", "GAM", "MLW", "JAP", "TAI",  // 110
    "IND", "BAN", "BRU", "IRA", "JOR", "SRI", "SYR", "KOR", "IRN", "VIE",  // 120
    "MLY", "SAU", "YEM", "KUW", "LAD", "NKR", "OMA", "PAK", "PHI", "CHI",  // 130
    "SGP", "MAU", "MYA", "PAP", "TAD", "UZB", "QAT", "UAE", "AUS", "NZL",  // 140
    "FIJ", "SOL", "CUS",                                                   // 150
};

// ---- [lookup] -------------------------------------------------------------------------

// The label whose index equals code; empty (no label) when no index does. Every label of
// every table is non-empty, so empty always means "write nothing".
template <std::size_t N>
std::string_view label_of(const std::array<std::string_view, N>& table, int code) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<int>(i) == code) return table[i];
  }
  return {};
}

void write_at(int x, int y, std::string_view label) {
  if (!label.empty()) platform::outtextxy(x, y, label);
}

void write_at_cell(int column, int row, std::string_view label) {
  platform::gotoxy(column, row);
  if (!label.empty()) platform::text_write(label);
}

// Player lines of the text sheet start on row 5.
constexpr int sheet_first_player_row = 5;

}  // namespace

std::span<const std::string_view> nat_labels() { return nationalities; }
std::span<const std::string_view> pos_labels() { return positions; }
std::span<const std::string_view> opstelling_labels() { return formations; }
std::span<const std::string_view> div_labels() { return divisions_screen; }
std::span<const std::string_view> div_text_labels() { return divisions_sheet; }
std::span<const std::string_view> shirt_labels() { return shirt_styles; }
std::span<const std::string_view> color_labels() { return kit_colours; }
std::span<const std::string_view> kleur_labels() { return skin_hair; }

std::string_view nat_label(int nat) { return label_of(nationalities, nat); }
std::string_view pos_label(int8_t veldpos) { return label_of(positions, veldpos); }
std::string_view opstelling_label(int8_t opstelling) { return label_of(formations, opstelling); }
std::string_view div_label(int8_t code) { return label_of(divisions_screen, code); }
std::string_view div_text_label(int8_t code) { return label_of(divisions_sheet, code); }
std::string_view shirt_label(int8_t shirt) { return label_of(shirt_styles, shirt); }
std::string_view color_label(int8_t color) { return label_of(kit_colours, color); }
std::string_view kleur_label(int8_t kleur) { return label_of(skin_hair, kleur); }

// ---- [graphics] -----------------------------------------------------------------------

void natxy(int xpos, int ypos, int nat) { write_at(xpos, ypos, nat_label(nat)); }

void outposxy(int xposwaarde, int yposwaarde, int8_t veldpos) {
  write_at(xposwaarde, yposwaarde, pos_label(veldpos));
}

void opstellingxy(int xpos, int ypos, int8_t opstelling) {
  write_at(xpos, ypos, opstelling_label(opstelling));
}

void divisie(int xpos, int ypos, int8_t code) { write_at(xpos, ypos, div_label(code)); }

void shirtxy(int xpos, int ypos, int8_t shirt) { write_at(xpos, ypos, shirt_label(shirt)); }

void outcolorxy(int xpos, int ypos, int8_t color) { write_at(xpos, ypos, color_label(color)); }

int waarde(int ypos, int8_t getal) {
  const std::string_view label = teamdata::price_label(getal);
  if (label.empty()) return 0;
  platform::outtextxy(267, ypos * 20, label);
  return teamdata::price_thousands(getal);
}

void outnumberxy(int x_waarde, int y_waarde, int8_t number) {
  for (const SkillColour& marked : skill_colours) {
    if (marked.value == number) platform::setcolor(marked.colour);
  }
  write_at(x_waarde, y_waarde, label_of(skill_values, number));
  // The next item of a row is drawn in the row colour again, whatever this value was.
  platform::setcolor(7);
}

// ---- [text sheet] ---------------------------------------------------------------------

void nat_text(int ypos, int nat) {
  write_at_cell(38, ypos + sheet_first_player_row, nat_label(nat));
}

void pos_text(int ypos, int8_t veldpos) {
  write_at_cell(33, ypos + sheet_first_player_row, pos_label(veldpos));
}

void waarde_text(int ypos, int8_t getal) {
  platform::gotoxy(44, ypos + sheet_first_player_row);
  platform::text_write(teamdata::price_label(getal));
}

void opstelling_text(int8_t opstelling) { write_at_cell(74, 1, opstelling_label(opstelling)); }

void div_text(int8_t code) { write_at_cell(7, 2, div_text_label(code)); }

}  // namespace display
