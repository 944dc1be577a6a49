// Leaving a country: the price step (unless the money cheat mode was used), the save
// question, and on yes the save next to the loaded file.
#pragma once

#include <string>
#include <vector>

#include "teamdata/country.h"

namespace loadsave {

// Runs the leave-country screen until the question is answered (and a save asked for has
// been made or given up); loaded holds the bytes the country was loaded from, of which a
// save is built. Returns false when, after a failed save, the user went back to the club
// list (Escape) to leave again later; true when the country is left. Raises
// platform::CloseRequest as getch does.
bool leave_country(teamdata::Country& country, const std::vector<unsigned char>& loaded);

// The file a yes on the leave-country screen would save now: the save's name and bytes
// (the prices computed as that screen computes them), bytes empty when no save can be
// built. The country stays as it is.
struct SaveNow {
  std::string name;
  std::vector<unsigned char> bytes;
};
SaveNow save_now(const teamdata::Country& country, const std::vector<unsigned char>& loaded);

}  // namespace loadsave
