// The loaded country: its clubs' records and what the editor knows of its file. The main
// flow owns it for the whole run; the load, the price step and the save take it alone.
// A plain, trivially copyable record.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "teamdata/records.h"

namespace teamdata {

struct Country {
  std::array<club_info, max_clubs> club{};
  uint8_t aantalclubs = 0;     // clubs loaded (at most 51)
  char land[13] = "team.000";  // team file name, 12 characters and a zero
  int16_t premier = 1;         // England half: 1 the first, 0 the second
  int16_t cheated = 0;         // the money cheat mode was used in this country
  int16_t priced = 0;          // the price step ran in this country (once, whatever follows)
};

// Names the country's file: land becomes name, the rest of the field zero. A name longer
// than land's 12 characters leaves land as it is and gives false.
bool set_land(Country& country, std::string_view name);

}  // namespace teamdata
