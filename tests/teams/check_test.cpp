// check: a table of odd records, each reported on standard output in the editor's ranges;
// the demo files and a file the editor saved.
#include "teams/check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/team_bytes.h"
#include "teams/commands.h"
#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_support::club_at;
using test_support::player_at;

// One way to spoil a good file: change edits the bytes in place, and problems holds the messages
// expected for it, in the order check prints them, without the file name in front.
struct OddCase {
  const char* what;
  std::function<void(std::string&)> change;
  std::vector<std::string> problems;
};

// Defined ahead of odd_cases, whose messages are built from it when the table is initialised;
// objects of one source file are initialised in the order they stand in.
const std::string club3 = "club 3 \"RC Velville\"";

// The changes start from team.013, which has 20 records of 684 bytes. Lowering the count byte to
// 18 therefore leaves 2 * 684 = 1368 bytes behind the last counted club. Skin shares its byte with
// the position, so 0x18 is or-ed in: it sets both skin bits, giving 3, and keeps the position in
// range. The 23 X fill the whole coach field, leaving no room for a zero byte.
const std::vector<OddCase> odd_cases = {
    {"a skill of 63", [](std::string& b) { b[player_at(3, 7) + 28] = 63; },
     {club3 + " player 7 \"C. ULMIER\": passing 63 is out of range (0..15)"}},
    {"a nationality of 255", [](std::string& b) { b[player_at(3, 7)] = static_cast<char>(255); },
     {club3 + " player 7 \"C. ULMIER\": nationality 255 is out of range (0..152)"}},
    {"a shirt number of -56", [](std::string& b) { b[player_at(3, 7) + 2] = static_cast<char>(-56); },
     {club3 + " player 7 \"C. ULMIER\": number -56 is out of range (1..16)"}},
    {"skin 3 and price 50", [](std::string& b) { b[player_at(3, 7) + 26] |= 0x18, b[player_at(3, 7) + 32] = 50; },
     {club3 + " player 7 \"C. ULMIER\": skin 3 is out of range (0..2)",
      club3 + " player 7 \"C. ULMIER\": price 50 is out of range (0..49)"}},
    {"an empty player name", [](std::string& b) { b[player_at(3, 7) + 3] = 0; },
     {club3 + " player 7 \"\": name is empty"}},
    {"a coach without a zero byte", [](std::string& b) { std::fill_n(&b[club_at(3) + 36], 23, 'X'); },
     {club3 + ": coach has no zero byte (more than 22 characters)"}},
    {"formation 12 and division 5", [](std::string& b) { b[club_at(3) + 24] = 12, b[club_at(3) + 25] = 5; },
     {club3 + ": formation 12 is out of range (0..11)", club3 + ": division 5 is out of range (0..4)"}},
    {"a kit colour of -1", [](std::string& b) { b[club_at(3) + 35] = -1; },
     {club3 + ": away_socks -1 is out of range (0..9)"}},
    {"one record more than the count", [](std::string& b) { b[1] = 19; },
     {"trailing data: 684 bytes, one more record than the count"}},
    {"two records more", [](std::string& b) { b[1] = 18; },
     {"trailing data: 1368 bytes, 2 more records than the count"}},
    {"a few bytes behind the last record", [](std::string& b) { b += "tail"; }, {"trailing data: 4 bytes"}},
};

class OddRecords : public testing::TestWithParam<OddCase> {};

TEST_P(OddRecords, AreReportedOnALineEach) {
  const OddCase& c = GetParam();
  test_support::TempDir dir;
  // The demo file is read into memory and the changed copy goes to a temporary directory, so the
  // demo file stays as it is for the other tests.
  std::string bytes = test_support::read_file(teams_test::demo_dir() / "team.013");
  c.change(bytes);
  test_support::write_file(dir / "team.013", bytes);
  const std::string file = (dir / "team.013").string();
  std::ostringstream out, err;
  teams::Output output{out, err, false};
  // Problems in the records give exit code 1 and are the command's result, so they go to standard
  // output and the error stream stays empty.
  EXPECT_EQ(teams::check_command({file}, output), 1);
  std::string expected;
  for (const std::string& problem : c.problems) expected += file + ": " + problem + "\n";
  // The whole output is compared, so an extra problem reported for a neighbouring field fails the
  // case as well as a missing one.
  EXPECT_EQ(out.str(), expected) << c.what;
  EXPECT_EQ(err.str(), "");
  std::ostringstream quiet_out, quiet_err;
  teams::Output quiet{quiet_out, quiet_err, false};
  // The overload with the quiet flag set: the exit code alone tells of the problems, and neither
  // stream gets a byte.
  EXPECT_EQ(teams::check_command({file}, true, quiet), 1);
  EXPECT_EQ(quiet_out.str() + quiet_err.str(), "");
}

// Cases are named by their index because a googletest parameter name may not hold the spaces that
// the descriptions have.
INSTANTIATE_TEST_SUITE_P(Table, OddRecords, testing::ValuesIn(odd_cases),
                         [](const testing::TestParamInfo<OddCase>& param) { return "case" + std::to_string(param.index); });

// The demo files hold in-range values but for team.077, made of odd ones on purpose.
TEST(Check, EveryDemoFile) {
  for (const auto& entry : fs::directory_iterator(teams_test::demo_dir())) {
    const teams::LoadedTeam team = teams::load_team(entry.path().string());
    const std::string name = entry.path().filename().string();
    if (name == "team.063") continue;  // it does not load
    const std::vector<std::string> problems = teams::check_problems(team.team);
    if (name != "team.077") {
      EXPECT_EQ(problems, std::vector<std::string>{}) << name;
      continue;
    }
    // An assertion that ends the test, since the next line reads the first element.
    ASSERT_GE(problems.size(), 4u);
    EXPECT_EQ(problems[0], "club 0 \"SEVENTEEN LETTERS\": name has no zero byte (more than 16 characters)");
    // Searched for rather than indexed: only the club's name problem has a fixed place here, at
    // the front.
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "club 0 \"SEVENTEEN LETTERS\" player 0 \"Z. YARQUE\": number -56 is out of range (1..16)"),
              problems.end());
  }
}

TEST(Check, AFileTheEditorSavedPasses) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.013", dir / "team.013");
  // The replayed keys make the editor save the copy of team.013 in the temporary directory, under
  // the name team.x13.
  test_support::write_file(dir / "keys", "x <Down*13> <Enter> <Enter> <Esc> <Esc> y <Enter> <Esc>");
  ASSERT_EQ(test_support::replay({"-C", dir.path().string(), (dir / "keys").string()}).exit_code, 0);
  ASSERT_TRUE(fs::exists(dir / "team.x13"));
  const auto run = teams_test::run_teams({"check", (dir / "team.x13").string()});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "");
}

}  // namespace
