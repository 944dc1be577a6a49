// Price codes 0..49, their labels and amounts, and the price step that recomputes every
// field player's code from his skills when a country is left.
#pragma once

#include <cstdint>
#include <string_view>

#include "teamdata/country.h"

namespace teamdata {

// The label of a price code; empty for a code outside 0..49.
std::string_view price_label(int8_t code);
// The amount in thousands; 0 for a code outside 0..49.
int price_thousands(int8_t code);

// The highest price code; codes step between 0 and it.
constexpr int8_t highest_price = 49;

// The code a field player's skills are worth: the weighted skill sum / 4, at most 49.
int8_t computed_price(const speler_info& speler);
// Recomputes the price code of every field player of the loaded clubs; goalkeepers keep theirs.
void price_step(Country& country);

}  // namespace teamdata
