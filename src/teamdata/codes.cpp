// The code tables as data.
//
// Sections: [tables] one array per stored code, indexed by the code; [lookup] the label of
// a code.
#include "teamdata/codes.h"

#include <array>
#include <cstddef>

namespace teamdata {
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

}  // namespace teamdata
