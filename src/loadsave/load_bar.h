// Loading a country on screen: the load of teamdata::load_country with its progress bar.
#pragma once

#include <vector>

#include "teamdata/country.h"
#include "teamdata/teamfile.h"

namespace loadsave {

// Loads the country from bytes as teamdata::load_country does and, when it loads, draws
// "Loading..." with the bar's frame and one bar for each club read. A refused load draws
// nothing.
teamdata::LoadResult load_with_bar(teamdata::Country& country, const std::vector<unsigned char>& bytes);
// The same, reading the file named by country.land first (not_found when it cannot be read).
teamdata::LoadResult load_with_bar(teamdata::Country& country);

}  // namespace loadsave
