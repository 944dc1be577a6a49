// copy and swap against the bytes the file layout says they move: a player's fields but
// his shirt number, a club's fields but its division and its players whole; every other
// bit (unused bytes, the low position bits, the division) stays with the place.
#include "teams/transfer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/team_bytes.h"
#include "teamdata/moves.h"
#include "teamdata/teamfile.h"
#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_support::club_at;
using test_support::player_at;
using test_support::read_file;
using teams_test::run_teams;

struct Span {
  std::size_t offset, size;
  unsigned mask;
};

// Player record: nationality, name, position and skin (not the low three bits), the skills, price.
const std::vector<Span> player_fields = {{0, 1, 0xFF}, {3, 23, 0xFF}, {26, 1, 0xF8}, {28, 5, 0xFF}};

// The bytes of to with the spans at to_at taken from from at from_at.
void carry(std::string& to, std::size_t to_at, const std::string& from, std::size_t from_at, const std::vector<Span>& spans) {
  for (const Span& span : spans)
    for (std::size_t i = span.offset; i < span.offset + span.size; ++i)
      to[to_at + i] = static_cast<char>((to[to_at + i] & ~span.mask) | (from[from_at + i] & span.mask));
}

void carry_player(std::string& to, std::size_t k, std::size_t p, const std::string& from, std::size_t fk, std::size_t fp) {
  carry(to, player_at(k, p), from, player_at(fk, fp), player_fields);
}

// Club record: name, formation, kits (not the division at 25), coach; the players with their numbers.
void carry_club(std::string& to, std::size_t k, const std::string& from, std::size_t fk) {
  carry(to, club_at(k), from, club_at(fk), {{5, 17, 0xFF}, {24, 1, 0xFF}, {26, 10, 0xFF}, {36, 23, 0xFF}});
  for (std::size_t p = 0; p < 16; ++p) {
    carry_player(to, k, p, from, fk, p);
    carry(to, player_at(k, p), from, player_at(fk, p), {{2, 1, 0xFF}});
  }
}

class Transfer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"team.013", "team.033", "team.008"}) fs::copy_file(teams_test::demo_dir() / name, dir / name);
    france = read_file(dir / "team.013");
    scotland = read_file(dir / "team.033");
  }
  std::string at(const char* name) const { return (dir / name).string(); }
  test_support::RunResult teams(std::vector<std::string> args) const { return run_teams(args); }

  test_support::TempDir dir;
  std::string france, scotland;
};

TEST_F(Transfer, CopyAPlayerWithinAFileAndBetweenFiles) {
  // Slots 3 and 9 both have low position bits set in the demo files: they stay with the slot.
  ASSERT_EQ(teams({"copy", at("team.013") + ":0/3", at("team.013") + ":5/9"}).exit_code, 0);
  std::string expected = france;
  carry_player(expected, 5, 9, france, 0, 3);
  EXPECT_TRUE(read_file(dir / "team.x13") == expected);
  EXPECT_NE(expected, france);
  EXPECT_EQ(read_file(dir / "team.013"), france);

  // A club by its name in another case, into another file: only that file's save is written.
  fs::remove(dir / "team.x13");
  const auto run = teams({"copy", at("team.013") + ":fc temignes/3", at("team.033") + ":1/4"});
  ASSERT_EQ(run.exit_code, 0) << run.out;
  expected = scotland;
  carry_player(expected, 1, 4, france, 0, 3);
  EXPECT_TRUE(read_file(dir / "team.x33") == expected);
  EXPECT_FALSE(fs::exists(dir / "team.x13"));
}

TEST_F(Transfer, CopyAClubKeepsTheTargetsDivisionAndUnusedBytes) {
  // Club 12 of team.013 is of the second division, club 0 of team.033 of the first.
  ASSERT_EQ(teams({"copy", at("team.013") + ":12", at("team.033") + ":0"}).exit_code, 0);
  std::string expected = scotland;
  carry_club(expected, 0, france, 12);
  const std::string written = read_file(dir / "team.x33");
  EXPECT_TRUE(written == expected);
  EXPECT_EQ(written[club_at(0) + 25], scotland[club_at(0) + 25]);
  EXPECT_NE(france[club_at(12) + 25], scotland[club_at(0) + 25]);
}

TEST_F(Transfer, SwapPlayersOrClubsWithinAndAcrossFiles) {
  ASSERT_EQ(teams({"swap", at("team.013") + ":0/2", at("team.013") + ":7/9"}).exit_code, 0);
  std::string expected = france;
  carry_player(expected, 0, 2, france, 7, 9);
  carry_player(expected, 7, 9, france, 0, 2);
  EXPECT_TRUE(read_file(dir / "team.x13") == expected);

  fs::remove(dir / "team.x13");
  ASSERT_EQ(teams({"swap", at("team.013") + ":3", at("team.033") + ":5"}).exit_code, 0);
  std::string french = france, scottish = scotland;
  carry_club(french, 3, scotland, 5);
  carry_club(scottish, 5, france, 3);
  EXPECT_TRUE(read_file(dir / "team.x13") == french);
  EXPECT_TRUE(read_file(dir / "team.x33") == scottish);

  // The England file's index runs over both halves.
  const std::string england = read_file(dir / "team.008");
  ASSERT_EQ(teams({"swap", at("team.008") + ":3", at("team.008") + ":60"}).exit_code, 0);
  std::string swapped = england;
  carry_club(swapped, 3, england, 60);
  carry_club(swapped, 60, england, 3);
  EXPECT_TRUE(read_file(dir / "team.x08") == swapped);
}

TEST_F(Transfer, ASwapBetweenTwoFilesWritesBothOrNeither) {
  test_support::write_file(dir / "team.x13", "an earlier save");
  fs::create_directory(dir / "team.x33");  // the second file's save cannot be renamed into place
  const auto run = teams({"swap", at("team.013") + ":3", at("team.033") + ":5"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.out.find(at("team.x33")), std::string::npos) << run.out;
  EXPECT_EQ(read_file(dir / "team.x13"), "an earlier save");
  EXPECT_TRUE(fs::is_directory(dir / "team.x33"));
  EXPECT_EQ(read_file(dir / "team.013"), france);
  EXPECT_EQ(read_file(dir / "team.033"), scotland);
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".pitchora-save"), std::string::npos) << entry.path();
}

TEST_F(Transfer, RefusesWhatItCannotDoAndWritesNothing) {
  const std::string france_0 = at("team.013") + ":0";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"copy", france_0 + "/1", at("team.033") + ":0"}, "is a club and " + france_0 + "/1 a player"},
      {{"copy", france_0, at("team.033") + ":nowhere"}, "no club \"nowhere\" (clubs 0..17 or a name)"},
      {{"copy", at("team.013"), at("team.033") + ":0"}, "is no place"},
      {{"swap", france_0, at("team.033") + ":1", "-o", at("out")}, "were not expected"},
      {{"copy", france_0, at("team.033") + ":1", "-o", at("team.013")}, "which is read here"},
      {{"copy", at("team.099") + ":0", at("team.033") + ":1"}, "File not found"},
  };
  for (const auto& c : cases) {
    const auto run = teams(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.args[1];
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
  // A name two clubs share names neither.
  std::string twice = france;
  std::memcpy(&twice[club_at(4) + 5], "FC Temignes", 12);
  test_support::write_file(dir / "team.013", twice);
  const auto shared = teams({"copy", at("team.013") + ":FC TEMIGNES/1", at("team.013") + ":2/2"});
  EXPECT_EQ(shared.exit_code, 2);
  EXPECT_NE(shared.out.find("clubs 0 and 4 are both named \"FC TEMIGNES\"; give the index"), std::string::npos) << shared.out;

  const auto dry = teams({"copy", at("team.013") + ":0/3", at("team.033") + ":1/4", "--dry-run"});
  EXPECT_EQ(dry.exit_code, 0);
  EXPECT_NE(dry.out.find("club 1 \"Hestholm Thistle\" player 4 \"U. MERSON\": name \"U. MERSON\" -> \"D. PELET\"\n"),
            std::string::npos) << dry.out;
  EXPECT_EQ(dry.out.find("number"), std::string::npos) << dry.out;
  EXPECT_FALSE(fs::exists(dir / "team.x13"));
  EXPECT_FALSE(fs::exists(dir / "team.x33"));
}

// copy works on the bytes, the editor's paste on the decoded records (teamdata's
// move_player / move_club): on records full of odd bits both move the same fields. The one
// difference is a whole club's shirt numbers, which copy moves with its players and the
// paste leaves with the target's rows.
TEST_F(Transfer, MovesTheFieldsThePasteMoves) {
  for (std::size_t k : {2u, 7u})
    for (std::size_t i = club_at(k); i < club_at(k + 1); ++i) france[i] = static_cast<char>(france[i] ^ ((i * 37 + 11) & 0xFF));
  test_support::write_file(dir / "team.013", france);
  const auto club_of = [](const std::string& bytes, std::size_t k) {
    teamdata::club_info club{};
    teamdata::decode_club(reinterpret_cast<const unsigned char*>(bytes.data() + club_at(k)), club);
    return club;
  };
  // The fields of two records compared as the encoder writes them into one and the same bytes.
  const auto fields_of = [&](const teamdata::club_info& club) {
    std::string record = france.substr(club_at(7), club_at(8) - club_at(7));
    teamdata::encode_club(club, reinterpret_cast<unsigned char*>(record.data()));
    return record;
  };

  ASSERT_EQ(teams({"copy", at("team.013") + ":2/3", at("team.013") + ":7/9"}).exit_code, 0);
  teamdata::club_info expected = club_of(france, 7);
  teamdata::move_player(expected.speler[9], club_of(france, 2).speler[3]);
  EXPECT_TRUE(fields_of(club_of(read_file(dir / "team.x13"), 7)) == fields_of(expected));

  ASSERT_EQ(teams({"copy", at("team.013") + ":2", at("team.013") + ":7"}).exit_code, 0);
  expected = club_of(france, 7);
  teamdata::move_club(expected, club_of(france, 2));
  teamdata::club_info copied = club_of(read_file(dir / "team.x13"), 7);
  for (int p = 0; p < teamdata::players_per_club; ++p) {
    EXPECT_EQ(copied.speler[p].rugnummer, club_of(france, 2).speler[p].rugnummer);
    copied.speler[p].rugnummer = expected.speler[p].rugnummer;
  }
  EXPECT_TRUE(fields_of(copied) == fields_of(expected));
}

}  // namespace
