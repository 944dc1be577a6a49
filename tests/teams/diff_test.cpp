// diff names exactly the fields an import changed, and the bytes no field holds by offset.
#include "teams/diff.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/team_bytes.h"
#include "teams/import.h"
#include "teams_fixture.h"

namespace {

using test_support::club_at;
using test_support::player_at;

teams::Team demo(const char* name) { return teams_test::loaded(teams_test::demo_dir() / name); }

// Only the bytes are replaced; records stays that of the given team. A test that changes the club
// count must set both.
teams::Team with_bytes(const teams::Team& team, std::vector<unsigned char> bytes) {
  teams::Team edited = team;
  edited.bytes = std::move(bytes);
  return edited;
}

TEST(Diff, OfAFileWithItsEditedSaveNamesExactlyTheChangedFields) {
  const teams::Team source = demo("team.013");
  const teams::ImportResult result = teams::import_edits(
      source,
      "club,club_name,slot,passing,shooting,name,nationality\n"
      "0,FC Temignes,3,4,10,D. PELET,FRA\n"  // shooting and name as they were
      "1,RC Rosignes,0,9,5,Müller,ger\n",
      "edits", false);
  ASSERT_EQ(result.errors, std::vector<std::string>{});
  // The second import starts from the result of the first, so clubs.bytes holds both sets of
  // edits.
  const teams::ImportResult clubs = teams::import_edits(
      with_bytes(source, result.bytes), "club,formation,away_socks\n2,DEFEND,yellow\n", "edits", false);
  ASSERT_EQ(clubs.errors, std::vector<std::string>{});
  // Lines follow the order of the fields, not that of the edited columns: passing stands first in
  // the CSV but comes after name and nationality here. A renamed player is still introduced by his
  // old name, and cells equal to the stored value give no line.
  EXPECT_EQ(teams::differences(source, with_bytes(source, clubs.bytes)),
            (std::vector<std::string>{
                "club 0 \"FC Temignes\" player 3 \"D. PELET\": passing 12 -> 4",
                "club 1 \"RC Rosignes\" player 0 \"T. PELAUD\": name \"T. PELAUD\" -> \"MÜLLER\"",
                "club 1 \"RC Rosignes\" player 0 \"T. PELAUD\": nationality FRA -> GER",
                "club 1 \"RC Rosignes\" player 0 \"T. PELAUD\": passing 8 -> 9",
                "club 2 \"FC Galeron\": formation 5-3-2 -> DEFEND",
                "club 2 \"FC Galeron\": away_socks Gray -> Yellow",
            }));
}

// Takes both values from the bytes themselves, so the expected lines need no fixed numbers from
// the demo file.
std::string byte_line(std::size_t offset, const char* kind, const teams::Team& a, const std::vector<unsigned char>& b) {
  char line[128];
  std::snprintf(line, sizeof line, "byte %zu (%s): 0x%02X -> 0x%02X", offset, kind, a.bytes[offset], b[offset]);
  return line;
}

TEST(Diff, ReportsBytesTheRecordsDoNotHoldByOffset) {
  const teams::Team source = demo("team.013");
  std::vector<unsigned char> bytes = source.bytes;
  // Both offsets lie behind the zero that ends the name. The two neighbouring bytes changed in the
  // player's name share one line, which gives the first offset, so six changed bytes make five
  // lines, in the order of the file.
  const std::size_t player_name = player_at(2, 3) + 3 + 21, club_name = club_at(4) + 5 + 16;
  for (std::size_t offset : {std::size_t{0}, club_at(1) + 60, player_at(2, 3) + 26, player_name, player_name + 1, club_name})
    bytes[offset] ^= 1;
  EXPECT_EQ(teams::differences(source, with_bytes(source, bytes)),
            (std::vector<std::string>{
                byte_line(0, "not used by the records", source, bytes),
                byte_line(club_at(1) + 60, "not used by the records", source, bytes),
                "club 2 \"FC Galeron\" player 3 \"A. LUNAUD\": bytes behind the name's zero byte differ (offset " +
                    std::to_string(player_name) + ")",
                byte_line(player_at(2, 3) + 26, "bits the records do not hold", source, bytes),
                "club 4 \"AS Yareron\": bytes behind the name's zero byte differ (offset " + std::to_string(club_name) + ")",
            }));
}

// Fields that share a byte (two skills in its halves; position and skin in its high bits)
// each explain their own bits: both changed are two field lines and no byte line.
TEST(Diff, FieldsThatShareAByteEachExplainTheirBits) {
  const teams::Team source = demo("team.013");
  std::vector<unsigned char> bytes = source.bytes;
  // 0x11 flips the lowest bit of each half: 10 becomes 11 and 13 becomes 12.
  bytes[player_at(0, 3) + 29] ^= 0x11;  // shooting and heading
  // 0x28 flips one bit of each field, so both labels change.
  bytes[player_at(0, 3) + 26] ^= 0x28;  // position and skin
  const std::string player = "club 0 \"FC Temignes\" player 3 \"D. PELET\": ";
  EXPECT_EQ(teams::differences(source, with_bytes(source, bytes)),
            (std::vector<std::string>{player + "position LB -> D", player + "skin Dark -> Blond",
                                      player + "shooting 10 -> 11", player + "heading 13 -> 12"}));
}

TEST(Diff, SaysWhenLengthOrClubCountDiffer) {
  const teams::Team source = demo("team.013");
  std::vector<unsigned char> longer = source.bytes;
  // A different length is reported alone; the added byte gets no line of its own.
  longer.push_back(7);
  EXPECT_EQ(teams::differences(source, with_bytes(source, longer)),
            (std::vector<std::string>{"length 13682 -> 13683 bytes"}));
  teams::Team fewer = with_bytes(source, source.bytes);
  // The count is kept in byte 1 of the file and in records, so both are set. Only the count is
  // reported, with no byte line for offset 1.
  fewer.bytes[1] = 19;
  fewer.records = 19;
  EXPECT_EQ(teams::differences(source, fewer), (std::vector<std::string>{"club count 20 -> 19"}));
}

// The two "5-3-2" codes are two formations: the change is a field, told apart by code.
TEST(Diff, TellsOneLabelsTwoCodesApartAndCanLeaveOutTheBytesNoFieldHolds) {
  const teams::Team source = demo("team.013");
  std::vector<unsigned char> bytes = source.bytes;
  bytes[club_at(1) + 24] = 3;
  const teams::Team three = with_bytes(source, bytes);
  // The first team has its own copy of the bytes and keeps code 3, so the two teams differ in this
  // code and in the two bytes changed next.
  bytes[club_at(1) + 24] = 9;
  bytes[player_at(0, 0) + 26] |= 0x07;  // the low position bits, as a save leaves them different
  bytes[club_at(0)] ^= 1;
  const teams::Team nine = with_bytes(source, bytes);
  // Both codes have the same label, so the line adds the codes in brackets; otherwise it would
  // read as no change.
  const std::string formation = "club 1 \"RC Rosignes\": formation 5-3-2 (3) -> 5-3-2 (9)";
  const std::vector<std::string> all = teams::differences(three, nine);
  // The field comes first, although club 0's changed byte lies earlier in the file.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], formation);
  EXPECT_TRUE(all[1].starts_with("byte " + std::to_string(club_at(0)) + " ")) << all[1];
  // With the third argument true the two byte lines are left out and the field line stays.
  EXPECT_EQ(teams::differences(three, nine, true), std::vector<std::string>{formation});
}

}  // namespace
