// A country whose saved copy holds edits made elsewhere (an import, an earlier session):
// the menu asks which to load, and the save continues the one chosen, through
// pitchora-replay on the demo files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/replay.h"
#include "support/team_bytes.h"

namespace {

using test_support::club_at;
using test_support::DemoRun;
using test_support::expected_save;
using test_support::player_at;
using test_support::read_file;
using test_support::read_lines;
using test_support::write_file;

std::size_t club_count(const std::string& file) { return static_cast<uint8_t>(file[1]); }

// The file with club k renamed (the name field is 17 bytes from offset 5).
std::string renamed(std::string file, std::size_t k, const std::string& name) {
  file.replace(club_at(k) + 5, name.size(), name);
  file[club_at(k) + 5 + name.size()] = '\0';
  return file;
}

// Player 0's passing of club k one up, as "+" on a team screen just opened makes it.
std::string passing_up(std::string file, std::size_t k) {
  char& passing = file[player_at(k, 0) + 28];
  passing = static_cast<char>(passing == 15 ? 0 : passing + 1);
  return file;
}

bool traced(const std::vector<std::string>& trace, const std::string& part) {
  return std::any_of(trace.begin(), trace.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// FRANCE, its club 0's passing raised and the country saved, after the answer.
std::string france_keys(const std::string& answer) {
  return "x <Down*13> <Enter> " + answer + " <Enter> + <Esc> <Esc> y <Enter> <Esc>";
}

TEST(SavedCopy, FranceContinuesFromTheImportOrStartsFromItsFile) {
  struct Case {
    const char* answer;
    bool continued;  // the import is what was edited and saved
  };
  for (const Case& c : {Case{"y", true}, Case{"k <Space> Y", true}, Case{"n", false}}) {
    SCOPED_TRACE(c.answer);
    DemoRun run;
    const std::string source = read_file(run.dir / "team.013");
    const std::string imported = renamed(source, 0, "IMPORTED FC");
    write_file(run.dir / "team.x13", imported);
    run.keys(france_keys(c.answer), {"--trace", (run.dir / "trace.txt").string()});
    ASSERT_EQ(run.result.exit_code, 0) << run.result.out;

    const auto trace = read_lines(run.dir / "trace.txt");
    EXPECT_TRUE(traced(trace, "\"team.x13 holds saved edits.\""));
    EXPECT_EQ(traced(trace, "IMPORTED FC"), c.continued) << "the club list shows the club names loaded";
    const std::string& edited = c.continued ? imported : source;
    const std::size_t n = club_count(source);
    EXPECT_EQ(read_file(run.dir / "team.x13"), expected_save(passing_up(edited, 0), n, 0, n, true));
    EXPECT_EQ(read_file(run.dir / "team.x13.bak"), imported);
    EXPECT_EQ(read_file(run.dir / "team.013"), source);
  }
}

TEST(SavedCopy, EscapeAtTheQuestionLoadsNothingAndWritesNothing) {
  DemoRun run;
  const std::string imported = renamed(read_file(run.dir / "team.013"), 0, "IMPORTED FC");
  write_file(run.dir / "team.x13", imported);
  run.keys("x <Down*13> <Enter> <Esc> <Esc>");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  EXPECT_EQ(read_file(run.dir / "team.x13"), imported);
  EXPECT_FALSE(std::filesystem::exists(run.dir / "team.x13.bak"));
}

// A copy equal to the file asks nothing: the run is the one without a copy, line for line.
TEST(SavedCopy, AnEqualCopyChangesNeitherTheScreensNorTheSave) {
  DemoRun with_copy, without;
  std::filesystem::copy_file(with_copy.dir / "team.013", with_copy.dir / "team.x13");
  for (DemoRun* run : {&with_copy, &without}) {
    run->keys("x <Down*13> <Enter> <Enter> + <Esc> <Esc> y <Enter> <Esc>",
              {"--seed", "1", "--trace", (run->dir / "trace.txt").string()});
    ASSERT_EQ(run->result.exit_code, 0) << run->result.out;
  }
  EXPECT_EQ(read_lines(with_copy.dir / "trace.txt"), read_lines(without.dir / "trace.txt"));
  EXPECT_EQ(read_file(with_copy.dir / "team.x13"), read_file(without.dir / "team.x13"));
}

// TEAM.X13 from DOS media is the saved copy: named as on disk, and saved over itself.
TEST(SavedCopy, AnUpperCaseCopyIsNamedAsOnDiskAndSavedOverItself) {
  DemoRun run;
  const std::string source = read_file(run.dir / "team.013");
  const std::string imported = renamed(source, 0, "IMPORTED FC");
  write_file(run.dir / "TEAM.X13", imported);
  run.keys(france_keys("y"), {"--trace", (run.dir / "trace.txt").string()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  EXPECT_TRUE(traced(read_lines(run.dir / "trace.txt"), "\"TEAM.X13 holds saved edits.\""));
  const std::size_t n = club_count(source);
  EXPECT_EQ(read_file(run.dir / "TEAM.X13"), expected_save(passing_up(imported, 0), n, 0, n, true));
  EXPECT_EQ(read_file(run.dir / "TEAM.X13.bak"), imported);
  EXPECT_FALSE(std::filesystem::exists(run.dir / "team.x13"));
}

// England: the question first, then the choice of half for team.x08; the second half of the
// saved copy is edited, and its first half (edited elsewhere) is kept.
TEST(SavedCopy, EnglandAsksFirstThenOffersTheHalvesOfTheSavedCopy) {
  DemoRun run;
  const std::string source = read_file(run.dir / "team.008");
  const std::string imported = renamed(renamed(source, 0, "FIRST HALF"), 44, "SECOND HALF");
  write_file(run.dir / "team.x08", imported);
  run.keys("x <Down*8> <Enter> y <Down> <Enter> <Enter> + <Esc> <Esc> y <Enter> <Esc>",
           {"--trace", (run.dir / "trace.txt").string()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;

  const auto trace = read_lines(run.dir / "trace.txt");
  const auto at = [&](const std::string& part) {
    return std::find_if(trace.begin(), trace.end(),
                        [&](const std::string& line) { return line.find(part) != std::string::npos; });
  };
  ASSERT_NE(at("team.x08 holds saved edits."), trace.end());
  EXPECT_LT(at("team.x08 holds saved edits."), at("Premier & First Division"));
  EXPECT_NE(at("SECOND HALF"), trace.end());
  EXPECT_EQ(read_file(run.dir / "team.x08"), expected_save(passing_up(imported, 44), 93, 44, 49, true));
  EXPECT_EQ(read_file(run.dir / "team.x08.bak"), imported);
  EXPECT_EQ(read_file(run.dir / "team.008"), source);
}

}  // namespace
