// Whole runs of pitchora-replay on the demo team files: start-up, the exit, and the files a
// full cycle (choose, load, edit, leave, save) writes, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/replay.h"
#include "support/team_bytes.h"

namespace {

using test_support::read_file;
using test_support::read_lines;
using test_support::replay;
using test_support::expected_save;
using test_support::TempDir;
using test_support::DemoRun;

std::size_t club_count(const std::string& file) { return static_cast<uint8_t>(file[1]); }

TEST(StartUp, GraphicsAndPaletteComeFirstThenTheIntro) {
  DemoRun run;
  run.keys("x <Esc>", {"--trace", (run.dir / "trace.txt").string()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  const auto trace = read_lines(run.dir / "trace.txt");
  ASSERT_GT(trace.size(), 18u);
  EXPECT_EQ(trace[0], "graph on");
  for (int k = 0; k < 16; ++k) EXPECT_EQ(trace[1 + k], "palette " + std::to_string(k) + " " + std::to_string(k));
  EXPECT_EQ(trace[17], "line 320 211 320 211 7");
  EXPECT_EQ(trace[18], "line 320 295 320 295 7");
}

TEST(Exit, EscapeInTheMenuPrintsTheFarewellLinesAndEndsWithZero) {
  DemoRun run;
  run.keys("x <Esc>", {"--text", (run.dir / "screen.txt").string()});
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  // Three lines indented by two, five and nine blanks, then one empty line.
  std::vector<std::string> lines;
  std::string out = run.result.out;
  for (std::size_t at; (at = out.find('\n')) != std::string::npos; out.erase(0, at + 1)) lines.push_back(out.substr(0, at));
  ASSERT_GE(lines.size(), 4u) << run.result.out;
  const std::size_t first = lines.size() - 4;
  const int indents[] = {2, 5, 9};
  for (int i = 0; i < 3; ++i) {
    const std::string& line = lines[first + i];
    EXPECT_EQ(line.find_first_not_of(' '), static_cast<std::size_t>(indents[i])) << line;
  }
  EXPECT_EQ(lines[first + 3], "");
  // The text screen shows them too, from its first row.
  const auto screen = read_lines(run.dir / "screen.txt");
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen[0], lines[first]);
}

TEST(Replay, AScriptThatRunsOutEndsWithThreeAndWritesEveryOutput) {
  DemoRun run;
  run.keys("x", {"--png", (run.dir / "s.png").string(), "--text", (run.dir / "s.txt").string(), "--trace",
                 (run.dir / "t.txt").string(), "--frames", (run.dir / "frames").string()});
  EXPECT_EQ(run.result.exit_code, 3) << run.result.out;
  const std::string png = read_file(run.dir / "s.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(static_cast<uint8_t>(png[18]) * 256 + static_cast<uint8_t>(png[19]), 640);  // width
  EXPECT_EQ(static_cast<uint8_t>(png[22]) * 256 + static_cast<uint8_t>(png[23]), 480);  // height
  EXPECT_EQ(read_lines(run.dir / "s.txt").size(), 25u);
  EXPECT_FALSE(read_lines(run.dir / "t.txt").empty());
  EXPECT_TRUE(std::filesystem::exists(run.dir / "frames" / "frame-0001.png"));
}

TEST(Replay, ABadKeyScriptIsRefusedWithItsPosition) {
  DemoRun run;
  run.keys("x\n  <Bogus>");
  EXPECT_EQ(run.result.exit_code, 2);
  EXPECT_NE(run.result.out.find("<Bogus>"), std::string::npos) << run.result.out;
  EXPECT_NE(run.result.out.find("2:3"), std::string::npos) << run.result.out;
}

// Leave the first club list at once, answer the question, and back in the menu quit.
constexpr char save_at_once[] = "x <Enter> <Esc> y <Enter> <Esc>";

TEST(Save, ACountryLeftWithoutEditsIsSavedWithRecomputedPricesAndCleanPositionBytes) {
  DemoRun run;
  const std::string source = read_file(run.dir / "team.000");
  run.keys(save_at_once);
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  const std::size_t n = club_count(source);
  EXPECT_EQ(read_file(run.dir / "team.x00"), expected_save(source, n, 0, n, true));
  EXPECT_EQ(read_file(run.dir / "team.000"), source) << "the loaded file is never written";
}

TEST(Save, AnsweringNoWritesNothing) {
  DemoRun run;
  run.keys("x <Enter> <Esc> <Esc> q <0x00> n <Esc>");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  EXPECT_FALSE(std::filesystem::exists(run.dir / "team.x00"));
}

TEST(Save, EditsReachTheFileAndTheCheatModeKeepsEveryPriceAsInMemory) {
  DemoRun run;
  const std::string source = read_file(run.dir / "team.000");
  // Club 0, player 0: passing one up; then the cheat mode raises his price code by one.
  run.keys("x <Enter> <Enter> + Z X . <Esc> <Esc> <Esc> y <Enter> <Esc>");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  const std::size_t n = club_count(source);
  std::string expected = expected_save(source, n, 0, n, false);
  const std::size_t player0 = 2 + 76;
  const int passing = static_cast<int8_t>(source[player0 + 28]);
  expected[player0 + 28] = static_cast<char>(passing == 15 ? 0 : passing + 1);
  const int price = static_cast<int8_t>(source[player0 + 32]);
  expected[player0 + 32] = static_cast<char>(price == 49 ? 0 : price + 1);
  EXPECT_EQ(read_file(run.dir / "team.x00"), expected);
}

TEST(Save, EitherHalfOfTheEnglandFileIsWrittenAtTheRecordsItCameFrom) {
  struct Case {
    const char* half_keys;
    std::size_t first, count;
  };
  for (const Case& c : {Case{"", 0, 44}, Case{"<Down>", 44, 49}}) {
    DemoRun run;
    const std::string source = read_file(run.dir / "team.008");
    run.keys(std::string("x <Down*8> <Enter> ") + c.half_keys + " <Enter> <Esc> y <Enter> <Esc>");
    ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
    EXPECT_EQ(read_file(run.dir / "team.x08"), expected_save(source, 93, c.first, c.count, true))
        << "half from record " << c.first;
  }
}

// Each half edited and saved in its turn: both edits end up in team.x08, and its .bak holds
// the first save. The second time team.008 itself is loaded (n to the saved-edits question).
TEST(Save, TheEnglandHalvesSavedInTurnKeepEachOthersEdits) {
  DemoRun run;
  const std::string source = read_file(run.dir / "team.008");
  // Club 0 of each half: player 0's passing one up.
  run.keys("x <Down*8> <Enter> <Enter> <Enter> + <Esc> <Esc> y <Enter> "
           "<Down*8> <Enter> n <Down> <Enter> <Enter> + <Esc> <Esc> y <Enter> <Esc>");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.out;
  std::string edited = source;
  for (std::size_t record : {0u, 44u}) {
    char& passing = edited[test_support::player_at(record, 0) + 28];
    passing = static_cast<char>(passing == 15 ? 0 : passing + 1);
  }
  std::string first_save = expected_save(edited, 93, 0, 44, true);
  first_save.replace(test_support::club_at(44), 49 * 684, source, test_support::club_at(44), 49 * 684);
  EXPECT_EQ(read_file(run.dir / "team.x08"), expected_save(edited, 93, 0, 93, true));
  EXPECT_EQ(read_file(run.dir / "team.x08.bak"), first_save);
}

}  // namespace

namespace {

// ./run.sh starts the editor on a fresh demo directory that does not exist beforehand.
TEST(DemoData, IsWrittenIntoADirectoryThatIsNotThereYet) {
  TempDir dir;
  test_support::make_demo_data(dir / "fresh" / "demo");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "fresh" / "demo" / "team.000"));
}

}  // namespace
