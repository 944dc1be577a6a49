// The export holds every player of every club, and its JSON keeps each value's kind: numbers
// and codes without a label are numbers, labels and names are strings.
#include "teams/export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "support/team_bytes.h"
#include "teams/diff.h"
#include "teams/import.h"
#include "teams_fixture.h"

namespace {

using teams::Format;
using test_support::club_at;
using test_support::player_at;
using test_support::player_size;

// The file with each club's players in reverse order: every player's fields differ from the
// source's, the clubs' stay.
teams::Team players_reversed(const teams::Team& source) {
  teams::Team reversed = source;
  const auto at = [](int k, int slot) { return static_cast<std::ptrdiff_t>(player_at(k, slot)); };
  for (int k = 0; k < source.records; ++k)
    for (int slot = 0; slot < teamdata::players_per_club; ++slot)
      std::copy_n(source.bytes.begin() + at(k, teamdata::players_per_club - 1 - slot), player_size,
                  reversed.bytes.begin() + at(k, slot));
  return reversed;
}

// The players the export holds, by its own count: CSV rows, or JSON entries of each club.
std::size_t exported_players(const std::string& exported, Format format, int records) {
  if (format == Format::csv_players)
    return static_cast<std::size_t>(std::count(exported.begin(), exported.end(), '\n')) - 1;  // less the header
  const nlohmann::json root = nlohmann::json::parse(exported);
  EXPECT_EQ(root["clubs"].size(), static_cast<std::size_t>(records));
  std::size_t players = 0;
  for (const nlohmann::json& club : root["clubs"]) {
    EXPECT_EQ(club["players"].size(), static_cast<std::size_t>(teamdata::players_per_club)) << club["club"];
    players += club["players"].size();
  }
  return players;
}

// A round trip into the source itself cannot tell a player left out from one exported as he
// is; an import into the reversed file must give every player of the source back.
TEST(Export, HoldsEveryPlayerOfEveryClub) {
  const teams::Team source = teams_test::loaded(teams_test::demo_dir() / "team.013");
  const teams::Team reversed = players_reversed(source);
  ASSERT_FALSE(teams::differences(source, reversed, true).empty());
  for (Format format : {Format::csv_players, Format::json}) {
    SCOPED_TRACE(format == Format::json ? "JSON" : "players CSV");
    const std::string exported = teams::export_team(source, format);
    EXPECT_EQ(exported_players(exported, format, source.records),
              static_cast<std::size_t>(source.records * teamdata::players_per_club));
    const teams::ImportResult result = teams::import_edits(reversed, exported, "edits", false);
    ASSERT_EQ(result.errors, std::vector<std::string>{});
    teams::Team imported = reversed;
    imported.bytes = result.bytes;
    EXPECT_EQ(teams::differences(source, imported, true), std::vector<std::string>{});
  }
}

TEST(Export, JsonWritesNumbersAndUnlabelledCodesAsNumbersAndLabelsAsStrings) {
  teams::Team team = teams_test::loaded(teams_test::demo_dir() / "team.013");
  team.bytes[club_at(0) + 24] = 40;   // a formation without a label
  team.bytes[player_at(0, 0)] = 200;  // a nationality without a label
  team.bytes[club_at(1) + 24] = 3;
  const nlohmann::json root = nlohmann::json::parse(teams::export_team(team, Format::json));
  const nlohmann::json& club = root["clubs"][0];
  EXPECT_EQ(club["formation"], 40);
  EXPECT_EQ(club["players"][0]["nationality"], 200);
  EXPECT_EQ(club["players"][0]["passing"], 8);
  EXPECT_EQ(club["players"][0]["name"], "J. SOLEAU");
  EXPECT_EQ(club["players"][1]["nationality"], "FRA");
  EXPECT_EQ(root["clubs"][1]["formation"], "5-3-2");
}

}  // namespace
