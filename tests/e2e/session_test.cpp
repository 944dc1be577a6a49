// A whole editing session through pitchora-replay: names typed, a swap between two clubs,
// prices set in the cheat mode, the text sheet shown, then the save, checked byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/replay.h"
#include "support/team_bytes.h"

namespace {

using test_support::read_file;

using test_support::club_at;
using test_support::player_at;

// A name typed into a field: its characters and a zero byte; the bytes behind stay.
void put_name(std::string& file, std::size_t at, const std::string& name) {
  file.replace(at, name.size(), name);
  file[at + name.size()] = '\0';
}

// The fields that move with a player (all but the shirt number and the unused bytes).
void swap_players(std::string& file, std::size_t a, std::size_t b) {
  auto swap_range = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) std::swap(file[a + i], file[b + i]);
  };
  swap_range(0, 1);   // nationaliteit
  swap_range(3, 24);  // naam, position byte
  swap_range(28, 5);  // skills, price code
}

TEST(Session, NamesSwapCheatPricesAndTheSheetAllReachTheSavedFile) {
  test_support::TempDir dir;
  test_support::make_demo_data(dir.path());
  const std::string source = read_file(dir / "team.000");

  const std::string keys =
      "x <Enter> <Enter>"                     // intro, team.000, club 0
      " <Up*3> <Enter> \"new club 1\" <Enter>"  // club name (typed in lower case)
      " <Down> <Enter> \"JAN MENTOR\" <Enter>"  // coach
      " <Down*2> <Left*5> + \"KEES DOELMAN\" <Enter>"  // player 0's name
      " c <Esc> <Down> <Enter>"                // first press on player 0, then club 1
      " <Down*3> c"                             // second press on club 1's player 3
      " Z X . . <Esc>"                          // his price code two up
      " p x"                                    // the text sheet and back
      " <Esc> <Esc> y <Enter> <Esc>";          // leave, save, quit
  test_support::write_file(dir / "keys.txt", keys);
  const auto run = test_support::replay({"-C", dir.path().string(), (dir / "keys.txt").string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;

  std::string expected = source.substr(0, club_at(static_cast<uint8_t>(source[1])));
  put_name(expected, club_at(0) + 5, "NEW CLUB 1");
  put_name(expected, club_at(0) + 36, "JAN MENTOR");
  put_name(expected, player_at(0, 0) + 3, "KEES DOELMAN");
  swap_players(expected, player_at(0, 0), player_at(1, 3));
  auto& price = expected[player_at(1, 3) + 32];
  for (int step = 0; step < 2; ++step) price = static_cast<char>(price == 49 ? 0 : price + 1);
  // The cheat mode was used: no price is recomputed; only the low position bits change.
  for (std::size_t k = 0; k < static_cast<uint8_t>(source[1]); ++k)
    for (std::size_t p = 0; p < 16; ++p) expected[player_at(k, p) + 26] &= static_cast<char>(0xF8);

  EXPECT_EQ(read_file(dir / "team.x00"), expected);
  EXPECT_EQ(read_file(dir / "team.000"), source);
}

}  // namespace
