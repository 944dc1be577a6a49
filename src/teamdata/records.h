// The club and player records of one loaded country, field for field as the team file
// holds them. Codes are 8-bit; names are code-page-437 text in fixed-width fields whose
// every byte travels between file and memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace teamdata {

struct speler_info {
  uint8_t nationaliteit;  // the only unsigned field
  int8_t rugnummer;
  char naam[23];
  int8_t waarde;  // price code
  int8_t plaats;  // position; 0 is the goalkeeper
  int8_t kleur;   // skin and hair
  int8_t passing;
  int8_t shooting;
  int8_t heading;
  int8_t tackling;
  int8_t control;
  int8_t speed;
  int8_t finishing;
};

struct club_info {
  char naam[17];
  char trainer[23];
  int8_t opstelling;
  int8_t divisie;
  int8_t thuisshirt;
  int8_t eerstethuiskleur;
  int8_t tweedethuiskleur;
  int8_t thuisbroek;
  int8_t thuissokken;
  int8_t uitshirt;
  int8_t eersteuitkleur;
  int8_t tweedeuitkleur;
  int8_t uitbroek;
  int8_t uitsokken;
  speler_info speler[16];
};

constexpr int max_clubs = 51;
constexpr int players_per_club = 16;

// A name field up to its zero byte, or the whole field when it has none.
template <std::size_t N>
std::string_view name_view(const char (&field)[N]) {
  const void* end = std::memchr(field, 0, N);
  return {field, end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : N};
}

}  // namespace teamdata
