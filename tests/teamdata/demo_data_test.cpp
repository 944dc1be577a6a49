// The demo data directory: the same bytes on every run, and each file the case it is meant
// to show.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "fixtures.h"
#include "common/version.h"
#include "teamdata/teamfile.h"

namespace {

using namespace teamdata_test;
using teamdata::Country;
using teamdata::LoadResult;
using teamdata::name_view;

namespace fs = std::filesystem;

// Reports a failed run to gtest, where make_demo_data throws. ASSERT_EQ needs a function that
// returns void.
void make_demo_files(const std::filesystem::path& dir) {
  const auto run = test_support::run_program(PITCHORA_MAKE_DEMO, {dir.string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;
}

// The program with these arguments; out is its standard output alone.
test_support::RunResult demo_data_stdout(std::vector<std::string> args) {
  // run_program joins both streams, so a shell throws standard error away first. The word after
  // the -c script becomes $0 and the rest $@: with {"--help"} the shell executes the program with
  // --help as its one argument. The quotes keep arguments with spaces whole, and exec lets the
  // program's own exit code come back.
  args.insert(args.begin(), {"-c", "exec \"$0\" \"$@\" 2>/dev/null", PITCHORA_MAKE_DEMO});
  return test_support::run_program("/bin/sh", args);
}

// Every entry of dir with what it is: a file's bytes, a link's target, or "/" for a directory.
std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> found;
  for (const std::string& name : directory_listing(dir)) {
    const fs::path path = dir / name;
    // The link test comes first because is_directory follows links: a link to a directory would
    // show as "/", and a dangling one would be read as an empty file.
    const std::string what = fs::is_symlink(path)     ? "-> " + fs::read_symlink(path).string()
                             : fs::is_directory(path) ? "/"
                                                      : test_support::read_file(path);
    found.push_back(name + ": " + what);
  }
  return found;
}

TEST(DemoData, SameBytesOnEveryRun) {
  test_support::TempDir first, second;
  make_demo_files(first.path());
  make_demo_files(second.path());
  const auto names = directory_listing(first.path());
  // Equal listings come first: the loop below walks only the first run's names and would miss a
  // file that the second run alone wrote.
  EXPECT_EQ(names, directory_listing(second.path()));
  for (const auto& name : names)
    EXPECT_EQ(test_support::read_file(first / name), test_support::read_file(second / name)) << name;
}

// team.008 is loaded twice because premier selects what is read from it: 44 clubs with 1, 49 with
// 0. A country without clubs (team.076) still loads as ok, while team.063 must be refused as too
// short; its club count is not looked at.
TEST(DemoData, EachFileLoadsAsDescribed) {
  struct Case {
    const char* land;
    int16_t premier;
    LoadResult result;
    int clubs;
  };
  const Case cases[] = {
      {"team.000", 1, LoadResult::ok, 16},       {"team.013", 1, LoadResult::ok, 20},
      {"team.033", 1, LoadResult::ok, 18},       {"team.008", 1, LoadResult::ok, 44},
      {"team.008", 0, LoadResult::ok, 49},       {"team.061", 1, LoadResult::ok, 51},
      {"team.063", 1, LoadResult::too_short, 0}, {"team.076", 1, LoadResult::ok, 0},
      {"team.077", 1, LoadResult::ok, 3},
  };
  InScratchDirectory dir;
  make_demo_files(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.land);
    Country state = state_named(c.land);
    state.premier = c.premier;
    ASSERT_EQ(teamdata::load_country(state), c.result);
    if (c.result == LoadResult::ok) {
      EXPECT_EQ(state.aantalclubs, c.clubs);
    }
  }
}

TEST(DemoData, EnglandDivisionsFollowTheHalves) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  for (int16_t premier : {1, 0}) {
    Country state = state_named("team.008");
    state.premier = premier;
    ASSERT_EQ(teamdata::load_country(state), LoadResult::ok);
    for (int k = 0; k < state.aantalclubs; ++k) {
      const int divisie = state.club[k].divisie;
      // With premier 1 each club must be in division 0 or 1, with premier 0 in 2, 3 or 4. The
      // message names the club, since one stray record fails the test.
      const bool in_half = premier == 1 ? divisie <= 1 : divisie >= 2;
      EXPECT_TRUE(in_half && divisie >= 0 && divisie <= 4) << "club " << k << " division " << divisie;
    }
  }
}

TEST(DemoData, OddCountryHasOddValues) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  Country state = state_named("team.077");
  ASSERT_EQ(teamdata::load_country(state), LoadResult::ok);
  const teamdata::club_info& club = state.club[0];
  EXPECT_EQ(name_view(club.naam).size(), 17u);
  EXPECT_EQ(name_view(club.trainer).size(), 23u);
  EXPECT_EQ(name_view(club.speler[1].naam).size(), 23u);
  EXPECT_EQ(club.opstelling, 12);
  // The shirt number is a signed byte, so a stored 200 reads back as -56.
  EXPECT_EQ(club.speler[0].rugnummer, static_cast<int8_t>(200));
  std::set<int> nationalities;
  // One player is enough to set either flag, while the colour and price checks in the loop must
  // hold for every player. The price of 50 is one above the 49 at which price_of_skills stops.
  bool negative_passing = false, high_passing = false;
  for (const auto& s : club.speler) {
    nationalities.insert(s.nationaliteit);
    EXPECT_EQ(s.kleur, 3);
    EXPECT_EQ(s.waarde, 50);
    negative_passing |= s.passing < 0;
    high_passing |= s.passing > 15;
  }
  // The sets must be equal: each of the three codes occurs at least once and no other does.
  EXPECT_EQ(nationalities, (std::set<int>{153, 200, 255}));
  EXPECT_TRUE(negative_passing);
  EXPECT_TRUE(high_passing);
}

TEST(DemoData, UnusedBytesAreNotZero) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  // Looks at the raw file rather than a loaded country, because the offsets are counted from the
  // start of each record. Player 2 of club 1 starts at 2 + 684 + 76 + 2 * 38 = 838, so his offset
  // 27 is byte 865. The 16 clubs are the count the load test expects of team.000.
  const Bytes file = read_bytes("team.000");
  for (int k = 0; k < 16; ++k) {
    for (std::size_t offset : {0u, 4u, 22u, 23u, 59u, 75u}) EXPECT_NE(file[club_at(k) + offset], 0) << k;
    for (int p = 0; p < 16; ++p)
      for (std::size_t offset : {1u, 27u, 33u, 37u}) EXPECT_NE(file[player_at(k, p) + offset], 0) << k << " " << p;
  }
}

// A file of a demo file's name in DIR, in any case and of any kind, stops the program before
// it writes anything, and each one is named.
TEST(DemoData, WritesNothingWhenAFileOfItsNamesIsThere) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"a file", [](const fs::path& dir) { test_support::write_file(dir / "team.000", "mine"); }, {"team.000"}},
      {"another case", [](const fs::path& dir) { test_support::write_file(dir / "TEAM.013", "mine"); }, {"TEAM.013"}},
      {"a directory and a dangling link",
       [](const fs::path& dir) {
         fs::create_directory(dir / "team.076");
         fs::create_symlink("nowhere", dir / "Team.077");
       },
       {"Team.077", "team.076"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDir dir;
    // A save beside the demo files is no clash: it must stay as it is and not be reported.
    test_support::write_file(dir / "team.x00", "a save");
    c.plant(dir.path());
    // Taken after planting, so the comparison covers the planted entries as well as the save, and
    // a new file, a changed byte or a replaced link would show.
    const std::vector<std::string> before = entries(dir.path());
    const auto run = test_support::run_program(PITCHORA_MAKE_DEMO, {dir.path().string()});
    EXPECT_EQ(run.exit_code, 2) << run.out;
    EXPECT_EQ(entries(dir.path()), before);
    for (const std::string& name : c.named)
      EXPECT_NE(run.out.find((dir / name).string() + ": already exists"), std::string::npos) << run.out;
    // One line for each clash and a closing one: three lines for the directory and the link. A
    // clash reported twice, or one too many, breaks the count.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(c.named.size()) + 1) << run.out;
    EXPECT_NE(run.out.find("nothing written"), std::string::npos) << run.out;
  }
}

// --force replaces each file where it stands (in the case found there), keeping it as
// NAME.bak; a link at a name is replaced by a file, and what it points to is left alone.
TEST(DemoData, ForceReplacesTheFilesKeepingEachAsBak) {
  test_support::TempDir fresh, outside, dir;
  make_demo_files(fresh.path());
  test_support::write_file(outside / "team.033", "the game's file");
  test_support::write_file(dir / "team.000", "old 000");
  test_support::write_file(dir / "TEAM.013", "old 013");
  // Writing through this link would change the file in outside, which is why its text is checked
  // again after the run.
  fs::create_symlink(outside / "team.033", dir / "team.033");

  const auto run = test_support::run_program(PITCHORA_MAKE_DEMO, {"--force", dir.path().string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;
  // Both streams are captured, so a forced run must print nothing at all, not even a warning.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test_support::read_file(dir / "team.000.bak"), "old 000");
  EXPECT_EQ(test_support::read_file(dir / "TEAM.013.bak"), "old 013");
  EXPECT_FALSE(fs::is_symlink(dir / "team.033"));
  EXPECT_EQ(test_support::read_file(outside / "team.033"), "the game's file");
  for (const std::string& name : directory_listing(fresh.path())) {
    // The file keeps the upper-case name it was found under, so the fresh team.013 is compared
    // with TEAM.013. The check after the loop makes sure no second file in lower case was written
    // beside it.
    const std::string here = name == "team.013" ? "TEAM.013" : name;
    EXPECT_EQ(test_support::read_file(dir / here), test_support::read_file(fresh / name)) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "team.013"));
}

// --help and --version print to standard output and write nothing; a wrong use of the
// program is exit code 2 with the usage on standard error.
TEST(DemoData, HelpVersionAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out_starts;  // standard output
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: pitchora-demo-data [--force] DIR\n"},
      {{"--force", "--help"}, 0, "usage: pitchora-demo-data [--force] DIR\n"},
      {{"--help", "--version"}, 0, "usage: pitchora-demo-data [--force] DIR\n"},
      {{"--version"}, 0, std::string("pitchora-demo-data ") + PITCHORA_VERSION + "\n"},
      {{}, 2, ""},
      {{"--forse", "demo"}, 2, ""},
      {{"demo", "other"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    // The program inherits this working directory, so a relative DIR such as "demo" would be
    // created here and show up in the listing below.
    InScratchDirectory dir;
    const auto run = demo_data_stdout(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code);
    // Only the start is compared, as more text may follow. An empty out_starts would match
    // whatever was printed, so those cases also require that standard output is empty.
    EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts);
    if (c.out_starts.empty()) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(directory_listing(dir.path()), std::vector<std::string>{});
    if (c.exit_code == 2) {
      // The first run showed standard output empty, so usage text found in the joined streams must
      // have come from standard error.
      const auto both = test_support::run_program(PITCHORA_MAKE_DEMO, c.args);
      EXPECT_NE(both.out.find("usage: pitchora-demo-data [--force] DIR"), std::string::npos) << both.out;
    }
  }
}

}  // namespace
