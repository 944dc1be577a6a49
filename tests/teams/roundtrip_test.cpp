// Export then import without a change gives the source again, byte for byte, for every
// demo file and every fuzz seed that loads, in each of the three export forms.
#include <gtest/gtest.h>

#include <filesystem>

#include "teams/export.h"
#include "teams/import.h"
#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using teams::Format;

void expect_round_trip(const teams::Team& team, const std::string& what) {
  for (Format format : {Format::csv_players, Format::csv_clubs, Format::json}) {
    const std::string exported = teams::export_team(team, format);
    const teams::ImportResult result = teams::import_edits(team, exported, "edits", false);
    ASSERT_EQ(result.errors, std::vector<std::string>{}) << what << " format " << static_cast<int>(format);
    EXPECT_TRUE(result.bytes == team.bytes) << what << " format " << static_cast<int>(format);
  }
}

TEST(RoundTrip, EveryDemoFileThatLoads) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(teams_test::demo_dir())) {
    const teams::LoadedTeam team = teams::load_team(entry.path().string());
    if (!team.error.empty()) continue;
    expect_round_trip(team.team, entry.path().filename().string());
    ++files;
  }
  EXPECT_EQ(files, 7);  // all but team.063, which ends inside its records
}

// A seed is one set-up byte and then the file. Each is tried as an ordinary file and as
// the England file.
TEST(RoundTrip, EveryFuzzSeedThatLoads) {
  test_support::TempDir dir;
  int loaded = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PITCHORA_SOURCE_DIR) / "fuzz/corpus/fuzz_teamfile")) {
    const std::string seed = test_support::read_file(entry.path());
    for (const char* name : {"team.000", "team.008"}) {
      test_support::write_file(dir / name, seed.substr(1));
      const teams::LoadedTeam team = teams::load_team((dir / name).string());
      if (!team.error.empty()) continue;
      expect_round_trip(team.team, entry.path().filename().string() + " as " + name);
      ++loaded;
    }
  }
  EXPECT_GE(loaded, 12);
}

TEST(RoundTrip, ThroughTheProgram) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.008", dir / "team.008");
  const std::string source = (dir / "team.008").string();
  for (const std::vector<std::string>& form : {std::vector<std::string>{}, {"--clubs"}, {"--format", "json"}}) {
    std::vector<std::string> args = {"export", source, "-o", (dir / "edits").string()};
    args.insert(args.end(), form.begin(), form.end());
    ASSERT_EQ(teams_test::run_teams(args).exit_code, 0);
    const auto run = teams_test::run_teams({"import", source, (dir / "edits").string()});
    ASSERT_EQ(run.exit_code, 0) << run.out;
    EXPECT_EQ(test_support::read_file(dir / "team.x08"), test_support::read_file(dir / "team.008"));
    fs::remove(dir / "team.x08");
  }
}

}  // namespace
