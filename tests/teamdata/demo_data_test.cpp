// The demo data directory: the same bytes on every run, and each file the case it is meant
// to show.
#include <gtest/gtest.h>

#include <set>

#include "fixtures.h"
#include "teamdata/teamfile.h"

namespace {

using namespace teamdata_test;
using teamdata::Country;
using teamdata::LoadResult;
using teamdata::name_view;

void make_demo_files(const std::filesystem::path& dir) {
  const auto run = test_support::run_program(PITCHORA_MAKE_DEMO, {dir.string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;
}

TEST(DemoData, SameBytesOnEveryRun) {
  test_support::TempDir first, second;
  make_demo_files(first.path());
  make_demo_files(second.path());
  const auto names = directory_listing(first.path());
  EXPECT_EQ(names, directory_listing(second.path()));
  for (const auto& name : names)
    EXPECT_EQ(test_support::read_file(first / name), test_support::read_file(second / name)) << name;
}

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
  EXPECT_EQ(club.speler[0].rugnummer, static_cast<int8_t>(200));
  std::set<int> nationalities;
  bool negative_passing = false, high_passing = false;
  for (const auto& s : club.speler) {
    nationalities.insert(s.nationaliteit);
    EXPECT_EQ(s.kleur, 3);
    EXPECT_EQ(s.waarde, 50);
    negative_passing |= s.passing < 0;
    high_passing |= s.passing > 15;
  }
  EXPECT_EQ(nationalities, (std::set<int>{153, 200, 255}));
  EXPECT_TRUE(negative_passing);
  EXPECT_TRUE(high_passing);
}

TEST(DemoData, UnusedBytesAreNotZero) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  const Bytes file = read_bytes("team.000");
  for (int k = 0; k < 16; ++k) {
    for (std::size_t offset : {0u, 4u, 22u, 23u, 59u, 75u}) EXPECT_NE(file[club_at(k) + offset], 0) << k;
    for (int p = 0; p < 16; ++p)
      for (std::size_t offset : {1u, 27u, 33u, 37u}) EXPECT_NE(file[player_at(k, p) + offset], 0) << k << " " << p;
  }
}

}  // namespace
