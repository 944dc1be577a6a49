// The 50 price codes and the price step.
#include "teamdata/prices.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "teamdata/fields.h"

namespace teamdata {

namespace {

struct Price {
  std::string_view label;
  int thousands;
};

// Codes 0 and 1 share 25 thousand, 48 and 49 share 15 million: "25K-" and "15M+" mark
// the lowest and the highest price.
constexpr Price price_table[highest_price + 1] = {
    {"25K-", 25},   {"25K", 25},     {"30K", 30},     {"40K", 40},    {"50K", 50},
    {"65K", 65},    {"75K", 75},     {"85K", 85},     {"100K", 100},  {"110K", 110},
    {"130K", 130},  {"150K", 150},   {"160K", 160},   {"180K", 180},  {"200K", 200},
    {"250K", 250},  {"300K", 300},   {"350K", 350},   {"450K", 450},  {"500K", 500},
    {"550K", 550},  {"600K", 600},   {"650K", 650},   {"700K", 700},  {"750K", 750},
    {"800K", 800},  {"850K", 850},   {"950K", 950},   {"1M", 1000},   {"1.1M", 1100},
    {"1.3M", 1300}, {"1.5M", 1500},  {"1.6M", 1600},  {"1.8M", 1800}, {"1.9M", 1900},
    {"2M", 2000},   {"2.25M", 2250}, {"2.75M", 2750}, {"3M", 3000},   {"3.5M", 3500},
    {"4.5M", 4500}, {"5M", 5000},    {"6M", 6000},    {"7M", 7000},   {"8M", 8000},
    {"9M", 9000},   {"10M", 10000},  {"12M", 12000},  {"15M", 15000}, {"15M+", 15000},
};

bool known(int8_t code) { return code >= 0 && code <= highest_price; }

constexpr auto price_label_table = [] {
  std::array<std::string_view, highest_price + 1> labels{};
  for (std::size_t code = 0; code < labels.size(); ++code) labels[code] = price_table[code].label;
  return labels;
}();

}  // namespace

std::string_view price_label(int8_t code) { return known(code) ? price_table[code].label : ""; }

int price_thousands(int8_t code) { return known(code) ? price_table[code].thousands : 0; }

std::span<const std::string_view> price_labels() { return price_label_table; }

int8_t computed_price(const speler_info& speler) {
  // The weights add up to 14, so skills of 0..15 give 0..210. passing is the whole file
  // byte and may be negative; the division then rounds toward zero, as C's does, and the
  // code comes out negative.
  const int sum = speler.passing + speler.heading + 2 * speler.shooting + 2 * speler.tackling +
                  2 * speler.finishing + 3 * speler.control + 3 * speler.speed;
  return static_cast<int8_t>(std::min<int>(sum / 4, highest_price));
}

uint16_t price_step(club_info& club) {
  uint16_t changed = 0;
  for (int i = 0; i < players_per_club; ++i) {
    speler_info& speler = club.speler[i];
    if (speler.plaats == 0 || speler.waarde == computed_price(speler)) continue;
    speler.waarde = computed_price(speler);
    changed = static_cast<uint16_t>(changed | 1u << i);
  }
  return changed;
}

void price_step(Country& country) {
  for (int k = 0; k < country.aantalclubs; ++k) price_step(country.club[k]);
}

int16_t club_points(const club_info& club) {
  int16_t points = 0;
  for (int slot = 0; slot < players_per_club; ++slot)
    for (const Field& skill : skill_fields()) points = static_cast<int16_t>(points + field_value(skill, club, slot));
  return points;
}

double club_price(const club_info& club) {
  double thousands = 0.0;
  for (const speler_info& speler : club.speler) thousands += price_thousands(speler.waarde);
  return thousands / 1000;
}

}  // namespace teamdata
