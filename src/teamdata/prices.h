// Price codes 0..49, their labels and amounts, a club's totals, and the price step that
// recomputes every field player's code from his skills when a country is left.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "teamdata/country.h"

namespace teamdata {

// The label of a price code; empty for a code outside 0..49.
std::string_view price_label(int8_t code);
// The amount in thousands; 0 for a code outside 0..49.
int price_thousands(int8_t code);
// The labels of the codes 0..49: entry i is code i's.
std::span<const std::string_view> price_labels();

// The highest price code; codes step between 0 and it.
constexpr int8_t highest_price = 49;

// The code a field player's skills are worth: the weighted skill sum / 4, at most 49.
int8_t computed_price(const speler_info& speler);
// Recomputes the price code of every field player of the club; goalkeepers keep theirs.
// Returns the players whose code changed, bit i for player i.
uint16_t price_step(club_info& club);
// The same for every loaded club.
void price_step(Country& country);

// The sum of the seven skills of the sixteen players, counted in 16 bits as the team
// screen counts it.
int16_t club_points(const club_info& club);
// The team price in millions: the players' amounts in thousands, over 1000.
double club_price(const club_info& club);

}  // namespace teamdata
