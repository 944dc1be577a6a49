// The 50 price codes and the price step.
#include "teamdata/prices.h"

#include <algorithm>

#include "teamdata/fields.h"

namespace teamdata {

namespace {

// Codes 0 and 1 share 25 thousand, 48 and 49 share 15 million: "25K-" and "15M+" mark
// the lowest and the highest price.
constexpr std::string_view price_label_table[highest_price + 1] = {
    "25K-", "25K",  "30K",  "40K",   "50K",   "65K",  "75K", "85K",  "100K", "110K",
    "130K", "150K", "160K", "180K",  "200K",  "250K", "300K", "350K", "450K", "500K",
    "550K", "600K", "650K", "700K",  "750K",  "800K", "850K", "950K", "1M",   "1.1M",
    "1.3M", "1.5M", "1.6M", "1.8M",  "1.9M",  "2M",   "2.25M", "2.75M", "3M",  "3.5M",
    "4.5M", "5M",   "6M",   "7M",    "8M",    "9M",   "10M",  "12M",  "15M",  "15M+",
};
// The amount of each code in thousands.
constexpr int price_amounts[highest_price + 1] = {
    25,   25,   30,   40,   50,   65,   75,   85,    100,   110,
    130,  150,  160,  180,  200,  250,  300,  350,   450,   500,
    550,  600,  650,  700,  750,  800,  850,  950,   1000,  1100,
    1300, 1500, 1600, 1800, 1900, 2000, 2250, 2750,  3000,  3500,
    4500, 5000, 6000, 7000, 8000, 9000, 10000, 12000, 15000, 15000,
};

bool known(int8_t code) { return code >= 0 && code <= highest_price; }


}  // namespace

std::string_view price_label(int8_t code) { return known(code) ? price_label_table[code] : ""; }

int price_thousands(int8_t code) { return known(code) ? price_amounts[code] : 0; }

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
