/*
 * Puts a file name into a country's fixed field, refusing one that leaves no room for the closing
 * zero.
 */
#include "teamdata/country.h"

#include <cstring>

namespace teamdata {

bool set_land(Country& country, std::string_view name) {
  if (name.size() >= sizeof country.land) return false;
  std::memset(country.land, 0, sizeof country.land);
  std::memcpy(country.land, name.data(), name.size());
  return true;
}

}  // namespace teamdata
