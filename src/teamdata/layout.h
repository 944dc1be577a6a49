// Where each modelled field sits in a team file record. The reader and the writer walk
// these tables, so a field is placed in exactly one spot for both directions.
//
// Club record (684 bytes): 0-4 unused, 5 naam (17), 22-23 unused, 24-35 the one-byte club
// codes, 36 trainer (23), 59-75 unused, 76 the 16 player records of 38 bytes.
// Player record (38 bytes): 0 nationaliteit, 1 unused, 2 rugnummer, 3 naam (23), 26 the
// position byte, 27 unused, 28 passing, 29-31 two skills a byte, 32 waarde, 33-37 unused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "teamdata/records.h"

namespace teamdata::layout {

constexpr std::size_t club_naam = 5;
constexpr std::size_t club_trainer = 36;
constexpr std::size_t club_players = 76;

struct ClubByte {
  std::size_t offset;
  int8_t club_info::*field;
};

constexpr ClubByte club_bytes[] = {
    {24, &club_info::opstelling},       {25, &club_info::divisie},
    {26, &club_info::thuisshirt},       {27, &club_info::eerstethuiskleur},
    {28, &club_info::tweedethuiskleur}, {29, &club_info::thuisbroek},
    {30, &club_info::thuissokken},      {31, &club_info::uitshirt},
    {32, &club_info::eersteuitkleur},   {33, &club_info::tweedeuitkleur},
    {34, &club_info::uitbroek},         {35, &club_info::uitsokken},
};

constexpr std::size_t player_nationaliteit = 0;  // the one unsigned field
constexpr std::size_t player_naam = 3;
// Bits 7-5 plaats, bits 4-3 kleur, bits 2-0 unused (zero on save).
constexpr std::size_t player_position = 26;

// A field held in some of a byte's bits: (byte >> shift) & mask.
struct Bits {
  unsigned shift, mask;
};
constexpr Bits plaats_bits{5, 7}, kleur_bits{3, 3};
constexpr Bits high_nibble{4, 15}, low_nibble{0, 15};

struct PlayerByte {
  std::size_t offset;
  int8_t speler_info::*field;
};

// Fields that are the whole byte; passing keeps bits above the low four.
constexpr PlayerByte player_bytes[] = {
    {2, &speler_info::rugnummer},
    {28, &speler_info::passing},
    {32, &speler_info::waarde},
};

// Two skills packed in one byte: high four bits, low four bits.
struct PlayerNibbles {
  std::size_t offset;
  int8_t speler_info::*high;
  int8_t speler_info::*low;
};

constexpr PlayerNibbles player_nibbles[] = {
    {29, &speler_info::shooting, &speler_info::heading},
    {30, &speler_info::tackling, &speler_info::control},
    {31, &speler_info::speed, &speler_info::finishing},
};

}  // namespace teamdata::layout
