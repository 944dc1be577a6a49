// Team file bytes as the tests work them out on their own, from the file layout alone:
// where records start, and what a save of an unedited country must write.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace test_support {

constexpr std::size_t club_size = 684;
constexpr std::size_t player_size = 38;

// Offset of club record k, and of player p inside it, from the start of the file.
inline std::size_t club_at(std::size_t k) { return 2 + club_size * k; }
inline std::size_t player_at(std::size_t k, std::size_t p) { return club_at(k) + 76 + player_size * p; }

// The price code a field player's skill bytes are worth.
inline int price_of_skills(const unsigned char* player) {
  const int passing = static_cast<int8_t>(player[28]);
  const int sum = passing + (player[29] & 15) + 2 * (player[29] >> 4) + 2 * (player[30] >> 4) +
                  2 * (player[31] & 15) + 3 * (player[30] & 15) + 3 * (player[31] >> 4);
  return std::min(sum / 4, 49);
}

// What a save of an unedited country must write: the source's first 2 + 684 * records
// bytes; in the count records from first that were loaded, every position byte without its
// three low bits and, unless the cheat mode was used, every field player's price worked
// out from his skill bytes.
inline std::string expected_save(const std::string& source, std::size_t records, std::size_t first,
                                 std::size_t count, bool recompute) {
  std::string bytes = source.substr(0, club_at(records));
  for (std::size_t k = first; k < first + count; ++k) {
    for (std::size_t p = 0; p < 16; ++p) {
      auto* player = reinterpret_cast<unsigned char*>(&bytes[player_at(k, p)]);
      player[26] &= 0xF8;
      if (recompute && (player[26] >> 5) != 0) player[32] = static_cast<unsigned char>(price_of_skills(player));
    }
  }
  return bytes;
}

}  // namespace test_support
