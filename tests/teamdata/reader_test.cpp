// The team file reader: every field at its offset, the England halves, and the files it
// refuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "teamdata/filenames.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"

namespace {

using namespace teamdata_test;
using teamdata::Country;
using teamdata::LoadResult;
using teamdata::load_country;
using teamdata::name_view;

// A name field as it stands in the file, all of its bytes.
std::string field_bytes(const Bytes& file, std::size_t offset, std::size_t width) {
  return std::string(file.begin() + static_cast<std::ptrdiff_t>(offset),
                     file.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

TEST(Reader, TakesEveryFieldFromItsOffset) {
  InScratchDirectory dir;
  Bytes file = patterned_file(2, 2);
  // The second club, so that the record offset is proved too.
  const std::size_t club = club_at(1);
  put_name(file, club + 5, "NORTH END");
  put_name(file, club + 36, "A. COACH");
  const unsigned char club_codes[12] = {11, 4, 3, 9, 8, 7, 6, 2, 1, 0, 5, 0xF5};
  std::memcpy(&file[club + 24], club_codes, 12);
  const std::size_t player = player_at(1, 7);
  file[player + 0] = 200;         // nationality, unsigned
  file[player + 2] = 0x90;        // shirt number -112
  put_name(file, player + 3, "J. DOE");
  file[player + 26] = 0b101'10'101;  // plaats 5, kleur 2, three unused bits
  file[player + 28] = 0x9C;       // passing, the whole byte: -100
  file[player + 29] = 0x3C;       // shooting 3, heading 12
  file[player + 30] = 0xA5;       // tackling 10, control 5
  file[player + 31] = 0x7E;       // speed 7, finishing 14
  file[player + 32] = 42;         // price code
  write_bytes(dir.path() / "team.000", file);

  Country state = state_named("team.000");
  ASSERT_EQ(load_country(state), LoadResult::ok);
  ASSERT_EQ(state.aantalclubs, 2);

  const teamdata::club_info& c = state.club[1];
  EXPECT_EQ(std::string(c.naam, 17), field_bytes(file, club + 5, 17));  // bytes behind the zero too
  EXPECT_EQ(name_view(c.naam), "NORTH END");
  EXPECT_EQ(std::string(c.trainer, 23), field_bytes(file, club + 36, 23));
  const int8_t codes[12] = {c.opstelling, c.divisie, c.thuisshirt, c.eerstethuiskleur, c.tweedethuiskleur,
                            c.thuisbroek, c.thuissokken, c.uitshirt, c.eersteuitkleur, c.tweedeuitkleur,
                            c.uitbroek, c.uitsokken};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(codes[i], static_cast<int8_t>(club_codes[i])) << "club byte " << 24 + i;

  const teamdata::speler_info& s = c.speler[7];
  EXPECT_EQ(s.nationaliteit, 200);
  EXPECT_EQ(s.rugnummer, -112);
  EXPECT_EQ(std::string(s.naam, 23), field_bytes(file, player + 3, 23));
  EXPECT_EQ(s.plaats, 5);
  EXPECT_EQ(s.kleur, 2);
  EXPECT_EQ(s.passing, -100);
  EXPECT_EQ(s.shooting, 3);
  EXPECT_EQ(s.heading, 12);
  EXPECT_EQ(s.tackling, 10);
  EXPECT_EQ(s.control, 5);
  EXPECT_EQ(s.speed, 7);
  EXPECT_EQ(s.finishing, 14);
  EXPECT_EQ(s.waarde, 42);
  // Its neighbours come from their own records.
  EXPECT_EQ(std::string(c.speler[6].naam, 23), field_bytes(file, player_at(1, 6) + 3, 23));
  EXPECT_EQ(std::string(state.club[0].naam, 17), field_bytes(file, club_at(0) + 5, 17));
}

// A 93-record file whose records are named by their index, with a count byte that matches
// neither half.
Bytes england_file(int records) {
  Bytes file = patterned_file(records, 7);
  for (int k = 0; k < records; ++k) put_name(file, club_at(k) + 5, "RECORD " + std::to_string(k));
  return file;
}

TEST(Reader, EnglandFileHalves) {
  struct Case {
    const char* land;
    int16_t premier;
    int records;  // in the file
    LoadResult result;
    int clubs;
    int first;  // record of club[0]
  };
  const Case cases[] = {
      {"team.008", 1, 93, LoadResult::ok, 44, 0},
      {"team.008", 0, 93, LoadResult::ok, 49, 44},
      {"team.x08", 0, 93, LoadResult::ok, 49, 44},  // a saved England file splits the same way
      // Either half needs all 93 records, which a save writes.
      {"team.008", 1, 44, LoadResult::too_short, 0, 0},
      {"team.008", 1, 92, LoadResult::too_short, 0, 0},
      {"team.008", 0, 92, LoadResult::too_short, 0, 0},
      {"team.018", 0, 93, LoadResult::ok, 7, 0},  // not England: the count byte counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.land) + " premier " + std::to_string(c.premier) + " records " +
                 std::to_string(c.records));
    InScratchDirectory dir;
    write_bytes(dir.path() / c.land, england_file(c.records));
    Country state = state_named(c.land);
    state.premier = c.premier;
    ASSERT_EQ(load_country(state), c.result);
    if (c.result != LoadResult::ok) continue;
    ASSERT_EQ(state.aantalclubs, c.clubs);
    for (int k = 0; k < c.clubs; ++k)
      ASSERT_EQ(name_view(state.club[k].naam), "RECORD " + std::to_string(c.first + k)) << "club " << k;
  }
}

TEST(Reader, LaterSmallerLoadLeavesTheOtherSlotsAlone) {
  InScratchDirectory dir;
  Bytes three = patterned_file(3, 3);
  for (int k = 0; k < 3; ++k) put_name(three, club_at(k) + 5, "FIRST " + std::to_string(k));
  Bytes one = patterned_file(1, 1);
  put_name(one, club_at(0) + 5, "SECOND");
  write_bytes(dir.path() / "team.000", three);
  write_bytes(dir.path() / "team.001", one);
  Country state = state_named("team.000");
  ASSERT_EQ(load_country(state), LoadResult::ok);
  std::strcpy(state.land, "team.001");
  ASSERT_EQ(load_country(state), LoadResult::ok);
  EXPECT_EQ(state.aantalclubs, 1);
  EXPECT_EQ(name_view(state.club[0].naam), "SECOND");
  EXPECT_EQ(name_view(state.club[2].naam), "FIRST 2");
}

TEST(Reader, LeavesNoFileOpen) {
  auto open_files = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  };
  InScratchDirectory dir;
  write_bytes(dir.path() / "team.000", patterned_file(2, 2));
  write_bytes(dir.path() / "team.001", patterned_file(1, 2));
  const auto before = open_files();
  Country state = state_named("team.000");
  EXPECT_EQ(load_country(state), LoadResult::ok);
  std::strcpy(state.land, "team.001");
  EXPECT_EQ(load_country(state), LoadResult::too_short);
  EXPECT_EQ(open_files(), before);
}

TEST(Reader, AFifoIsNoTeamFileAndNeverHoldsTheReadUp) {
  InScratchDirectory dir;
  ASSERT_EQ(mkfifo("team.000", 0666), 0);
  ASSERT_EQ(mkfifo("TEAM.001", 0666), 0);
  EXPECT_EQ(teamdata::read_team_file("team.000").error, ENOENT);
  EXPECT_EQ(teamdata::read_team_file("team.001").error, ENOENT);

  // A FIFO renamed over a file that the case-blind search has just found: the open that
  // follows must not wait for a writer. The reads run on their own thread, so that a read
  // that hangs fails the test instead of stopping it.
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    while (!stop) {
      mkfifo("fifo", 0666);
      std::rename("fifo", "TEAM.002");
      write_bytes("file", patterned_file(1, 1));
      std::rename("file", "TEAM.002");
    }
  });
  auto reads = std::async(std::launch::async, [] {
    for (int i = 0; i < 3000; ++i) teamdata::read_team_file("team.002");
  });
  const bool done = reads.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  stop = true;
  swapper.join();
  if (!done) {
    ADD_FAILURE() << "a read waits on a FIFO";
    std::quick_exit(1);
  }
}

TEST(EnglandFile, NamedByItsSeventhAndEighthCharacters) {
  EXPECT_TRUE(teamdata::is_england_file("team.008"));
  EXPECT_TRUE(teamdata::is_england_file("team.x08"));
  EXPECT_TRUE(teamdata::is_england_file("MYFILE08.DAT"));
  EXPECT_FALSE(teamdata::is_england_file("team.018"));
  EXPECT_FALSE(teamdata::is_england_file("team.080"));
  EXPECT_FALSE(teamdata::is_england_file("team.0"));  // shorter than eight characters
  EXPECT_FALSE(teamdata::is_england_file(""));
}

TEST(FileNames, FoundWithoutRegardToCase) {
  InScratchDirectory dir;
  write_bytes(dir.path() / "TEAM.013", {1});
  write_bytes(dir.path() / "team.000", {1});
  write_bytes(dir.path() / "TEAM.000", {1});
  std::filesystem::create_directory(dir.path() / "team.050");
  std::filesystem::create_directory(dir.path() / "team.060");
  write_bytes(dir.path() / "TEAM.060", {1});
  std::filesystem::create_directory(dir.path() / "sub");
  write_bytes(dir.path() / "sub" / "Team.001", {1});
  struct Case {
    const char* name;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {"team.013", "TEAM.013"},
      {"Team.013", "TEAM.013"},
      {"team.000", "team.000"},  // an exact match wins
      {"team.050", std::nullopt},  // a directory is no team file
      {"team.060", "TEAM.060"},    // nor is it when a file of the name in other case exists
      {"team.099", std::nullopt},
      {"sub/TEAM.001", "sub/Team.001"},
      {"SUB/team.001", std::nullopt},  // only the file name is matched without case
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(teamdata::find_file_nocase(c.name), c.found) << c.name;

  Country state = state_named("team.013");
  write_bytes(dir.path() / "TEAM.013", patterned_file(1, 1));
  EXPECT_EQ(load_country(state), LoadResult::ok);
}

// Many names looked up in one directory are found as each alone is; a name found as spelt
// comes with its entry's identity (a symbolic link's own), one found in another case without.
TEST(FileNames, ManyAtOnceAreFoundAsEachAloneWithTheEntriesFoundAsSpelt) {
  InScratchDirectory dir;
  write_bytes(dir.path() / "team.000", {1});
  write_bytes(dir.path() / "TEAM.013", {1});
  std::filesystem::create_directory(dir.path() / "team.050");
  std::filesystem::create_symlink("team.000", dir.path() / "team.001");  // a regular file behind it
  std::filesystem::create_symlink("team.050", dir.path() / "team.002");  // a directory behind it
  std::filesystem::create_symlink("team.098", dir.path() / "team.003");  // nothing behind it
  const std::vector<std::string> names = {"team.000", "team.013", "team.050", "team.001", "team.002", "team.003", "team.099"};
  std::vector<std::optional<teamdata::FileIdentity>> identities;
  const std::vector<std::optional<std::string>> found = teamdata::find_files_nocase("", names, &identities);
  ASSERT_EQ(found.size(), names.size());
  ASSERT_EQ(identities.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(found[i], teamdata::find_file_nocase(names[i])) << names[i];
    const bool as_spelt = found[i] == names[i];
    EXPECT_EQ(identities[i], as_spelt ? teamdata::identity_of_entry(names[i]) : std::nullopt) << names[i];
  }
  EXPECT_EQ(found[0], "team.000");
  EXPECT_EQ(found[1], "TEAM.013");
  EXPECT_EQ(found[3], "team.001");
  EXPECT_NE(identities[3], teamdata::identity_of_entry("team.000"));  // the link, not its file
  for (const std::size_t none : {2, 4, 5, 6}) EXPECT_EQ(found[none], std::nullopt) << names[none];
}

// Read as named, a file is its name as spelt, a regular file, or not found: never the file
// of another case, nor a directory or FIFO under its name. What it reads is what the
// case-blind read reads of that name.
TEST(FileNames, ReadAsNamedTakesTheNameAsItIsSpelt) {
  InScratchDirectory dir;
  write_bytes(dir.path() / "TEAM.013", patterned_file(1, 1));
  std::filesystem::create_directory(dir.path() / "team.050");
  write_bytes(dir.path() / "TEAM.050", patterned_file(1, 1));
  ASSERT_EQ(mkfifo("team.060", 0666), 0);
  for (const char* missing : {"team.013", "Team.013", "team.050", "team.060", "team.099", ""})
    EXPECT_EQ(teamdata::read_team_file_as_named(missing, teamdata::max_team_file_size).error, ENOENT) << missing;
  const teamdata::FileBytes as_named = teamdata::read_team_file_as_named("TEAM.013", teamdata::max_team_file_size);
  const teamdata::FileBytes found = teamdata::read_team_file("team.013");
  ASSERT_EQ(as_named.error, 0);
  EXPECT_EQ(as_named.bytes, found.bytes);
  EXPECT_EQ(as_named.identity, found.identity);
  EXPECT_EQ(as_named.identity, teamdata::identity_of_entry("TEAM.013"));
}

}  // namespace

namespace {

// Files of any length and content, loaded and saved: whatever they hold, nothing is read
// or written outside the file's bytes and the state's records (run under the sanitizers).
TEST(Reader, ArbitraryBytesAreLoadedOrRefusedSafely) {
  InScratchDirectory dir;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int round = 0; round < 200; ++round) {
    const bool england = round % 3 == 0;
    const char* land = england ? "team.008" : "team.000";
    Bytes file(next() % (england ? club_at(94) : club_at(4) + 50));
    for (auto& byte : file) byte = static_cast<unsigned char>(next());
    if (file.size() > 1) file[1] = static_cast<unsigned char>(file[1] % 6);
    write_bytes(land, file);
    Country state = state_named(land);
    state.premier = static_cast<int16_t>(round % 2);
    if (teamdata::load_country(state) != LoadResult::ok) continue;
    const teamdata::SavedFile saved = teamdata::saved_file(state, file);
    if (saved.error.empty()) {
      EXPECT_EQ(saved.bytes.size(), club_at(saved.records));
    }
  }
}

}  // namespace
