// Loading a country on screen: the progress bar, and a refused load that draws nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "backends/headless/headless.h"
#include "loadsave/load_bar.h"
#include "support/screen.h"
#include "teamdata/fixtures.h"

namespace {

using namespace teamdata_test;
using teamdata::Country;
using teamdata::LoadResult;
using teamdata::name_view;
using test_support::start_screen;

// A row with a result other than ok ends at the checks for an unchanged state, so its clubs and
// check go unread. A nullptr check becomes an empty std::function, which tests as false.
struct FixtureCase {
  const char* file;
  LoadResult result;
  int clubs;
  std::function<void(const Country&)> check;
};

TEST(LoadBar, OddFixtureFiles) {
  const FixtureCase cases[] = {
      {"one_byte.team", LoadResult::too_short, 0, nullptr},
      {"count_three_two_records.team", LoadResult::too_short, 0, nullptr},
      {"count_zero.team", LoadResult::ok, 0, nullptr},
      {"unterminated_names.team", LoadResult::ok, 1,
       [](const Country& state) {
         // These texts are 17, 23 and 23 characters long; name_view has to return exactly that,
         // with nothing of the neighbouring field behind it.
         EXPECT_EQ(name_view(state.club[0].naam), "SEVENTEEN LETTERS");
         EXPECT_EQ(name_view(state.club[0].trainer), "TWENTY-THREE CHARACTERS");
         EXPECT_EQ(name_view(state.club[0].speler[15].naam), "PLAYER 15 OF SIXTEEN...");
       }},
      {"all_bits_set.team", LoadResult::ok, 1,
       [](const Country& state) {
         for (const auto& s : state.club[0].speler) {
           // With every bit set, three unsigned bits read 7, two read 3 and four read 15, while
           // passing is expected to come out signed, as -1.
           EXPECT_EQ(s.plaats, 7);
           EXPECT_EQ(s.kleur, 3);
           EXPECT_EQ(s.passing, -1);
           for (int8_t skill : {s.shooting, s.heading, s.tackling, s.control, s.speed, s.finishing})
             EXPECT_EQ(skill, 15);
         }
       }},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case needs its own directory, because copy_file throws when team.000 already exists.
    InScratchDirectory dir;
    std::filesystem::copy_file(test_support::input(c.file), dir.path() / "team.000");
    Country state = state_named("team.000");
    // Five bytes are KEPT and its terminator. Neither this name nor the count 9 is a value the
    // fixtures are expected to load, so an overwritten state shows.
    std::memcpy(state.club[0].naam, "KEPT", 5);
    state.aantalclubs = 9;
    start_screen();
    ASSERT_EQ(loadsave::load_with_bar(state), c.result);
    if (c.result != LoadResult::ok) {
      // A refused file leaves the state and the screen as they were.
      EXPECT_EQ(state.aantalclubs, 9);
      EXPECT_EQ(name_view(state.club[0].naam), "KEPT");
      EXPECT_TRUE(test_support::trace_lines().empty());
      continue;
    }
    EXPECT_EQ(state.aantalclubs, c.clubs);
    if (c.check) c.check(state);
  }
}

TEST(LoadBar, MissingFileOrDirectoryIsNotFound) {
  InScratchDirectory dir;
  // Only team.001 is created, as a directory; team.000 is the name that does not exist at all.
  std::filesystem::create_directory(dir.path() / "team.001");
  for (const char* name : {"team.000", "team.001"}) {
    Country state = state_named(name);
    state.aantalclubs = 9;
    start_screen();
    EXPECT_EQ(loadsave::load_with_bar(state), LoadResult::not_found) << name;
    EXPECT_EQ(state.aantalclubs, 9);
    EXPECT_TRUE(test_support::trace_lines().empty());
  }
}

TEST(LoadBar, CountAboveFiftyOneLoadsTheFirstFiftyOne) {
  InScratchDirectory dir;
  Bytes file = patterned_file(60, 60);
  for (int k = 0; k < 60; ++k) put_name(file, club_at(k) + 5, "CLUB " + std::to_string(k));
  write_bytes(dir.path() / "team.000", file);
  Country state = state_named("team.000");
  start_screen();
  ASSERT_EQ(loadsave::load_with_bar(state), LoadResult::ok);
  EXPECT_EQ(state.aantalclubs, 51);
  EXPECT_EQ(name_view(state.club[50].naam), "CLUB 50");
  // The last bar belongs to club 50 and is scaled by the 51 clubs loaded: 501 + 100 * 50 / 51 =
  // 599. Scaled by the file's 60 it would end at 584.
  EXPECT_EQ(test_support::trace_lines().back(), "bar 501 311 599 329 4");

  // The records behind the 51 are the save's to copy, so the file must hold them all.
  file.resize(club_at(59));
  // Cutting at the start of record 59 leaves 59 whole records, more than the 51 that load but one
  // fewer than the count of 60.
  write_bytes(dir.path() / "team.000", file);
  EXPECT_EQ(load_country(state), LoadResult::too_short);
}

// The right edge follows 501 + 100 * k / clubs in whole numbers, with k counting from 0. Three
// clubs give 501, 534 and 567, so the bar never reaches the full 100.
TEST(LoadBar, ProgressBarIsDrawnBeforeEachClub) {
  struct Case {
    int clubs;
    std::vector<std::string> bars;
  };
  const Case cases[] = {
      {0, {}},
      {1, {"bar 501 311 501 329 4"}},
      {3, {"bar 501 311 501 329 4", "bar 501 311 534 329 4", "bar 501 311 567 329 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clubs);
    InScratchDirectory dir;
    write_bytes(dir.path() / "team.000", patterned_file(c.clubs, static_cast<unsigned char>(c.clubs)));
    Country state = state_named("team.000");
    start_screen();
    ASSERT_EQ(loadsave::load_with_bar(state), LoadResult::ok);
    // The text and the frame come first, even for zero clubs. The whole trace is compared, so an
    // extra or reordered drawing call fails too.
    std::vector<std::string> expected = {"text 515 300 7 h 1 \"Loading...\"", "rect 500 310 599 330 9"};
    expected.insert(expected.end(), c.bars.begin(), c.bars.end());
    EXPECT_EQ(test_support::trace_lines(), expected);
  }
}

}  // namespace
