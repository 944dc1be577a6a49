// import: a table of edits against the bytes they must write, and a table of faulty edits,
// each refused with its message and place and with no file written.
#include "teams/import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/ascii.h"
#include "support/team_bytes.h"
#include "teams/columns.h"
#include "teams/commands.h"
#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_support::club_at;
using test_support::player_at;

// team.013 with two bytes set up for the cases: club 1 stores formation 9 (the second
// "5-3-2"), and player 0 of club 0 has the low three position bits set.
std::string fixture_bytes() {
  std::string bytes = test_support::read_file(teams_test::demo_dir() / "team.013");
  // Byte 24 of a club is its formation. Labels 3 and 9 both read "5-3-2", so a stored 9 shows
  // whether an import of that label keeps the number it finds.
  bytes[club_at(1) + 24] = 9;
  // Byte 26 of a player holds the position in its top three bits and the skin in the next two.
  // Setting the three bits below them lets the position and skin cases show that an edit leaves
  // them as they were.
  bytes[player_at(0, 0) + 26] = static_cast<char>(bytes[player_at(0, 0) + 26] | 0x07);
  return bytes;
}

// Bits expected at an offset: the source byte with the bits of mask replaced by value.
struct Bits {
  std::size_t offset;
  unsigned mask;
  // Already shifted to its place, and without bits outside mask: the test ORs it in as it stands.
  // Speed 7 in the high half of a byte is given as 7 << 4 with mask 0xF0.
  unsigned value;
};

struct EditCase {
  const char* what;
  const char* file;  // a demo file, or "" for the fixture above
  std::string edits;
  // Lists all the changes the edit may make; an empty list means the result must equal the source
  // byte for byte.
  std::vector<Bits> bits;
};

// Expects each byte whole, with mask 0xFF. Callers append the '\0' themselves so that the
// terminator is checked too: "O'NEILL" gives eight entries, offset to offset + 7. What the file
// stores after the terminator is expected unchanged.
std::vector<Bits> text_at(std::size_t offset, const std::string& bytes) {
  std::vector<Bits> bits;
  for (std::size_t i = 0; i < bytes.size(); ++i) bits.push_back({offset + i, 0xFF, static_cast<unsigned char>(bytes[i])});
  return bits;
}

// A row for a packed byte masks just its own bits, so the neighbour is checked as well. Shooting 9
// is mask 0xF0 and value 0x90: a stored 0x35 must become 0x95, with heading 5 kept. Position "lw"
// is 5, so 5 << 5 = 0xA0 under mask 0xE0. The team.077 rows hand back values outside the ranges,
// such as formation 12, which are accepted because they are what the file already stores.
const std::vector<EditCase> edit_cases = {
    {"passing, the whole byte", "", "club,slot,passing\r\n0,3,12\r\n", {{player_at(0, 3) + 28, 0xFF, 12}}},
    {"shooting, keeping heading", "", "club,slot,shooting\n0,3,9\n", {{player_at(0, 3) + 29, 0xF0, 0x90}}},
    {"finishing, keeping speed", "", "club,slot,finishing\n0,3,14\n", {{player_at(0, 3) + 31, 0x0F, 14}}},
    {"nationality label, blanks and case", "", "club,slot,nationality\n0,3, ger \n", {{player_at(0, 3), 0xFF, 13}}},
    {"nationality number", "", "club,slot,nationality\n0,3,152\n", {{player_at(0, 3), 0xFF, 152}}},
    {"position keeps skin and the low bits", "", "club,slot,position\n0,0,lw\n", {{player_at(0, 0) + 26, 0xE0, 5 << 5}}},
    {"skin keeps position and the low bits", "", "club,slot,skin\n0,0,Blond\n", {{player_at(0, 0) + 26, 0x18, 1 << 3}}},
    {"shirt number", "", "club,slot,number\n0,5,16\n", {{player_at(0, 5) + 2, 0xFF, 16}}},
    {"price code", "", "club,slot,price\n0,5,0\n", {{player_at(0, 5) + 32, 0xFF, 0}}},
    {"a name with a code-page-437 letter, upper-cased", "", "club,club_name,slot,name\n0,FC Temignes,4,Müller\n",
     text_at(player_at(0, 4) + 3, std::string("M\x9aLLER") + '\0')},
    {"a name with an apostrophe", "", "club,slot,name\n0,4,o'neill\n", text_at(player_at(0, 4) + 3, std::string("O'NEILL") + '\0')},
    {"club name from a clubs CSV", "", "club,name\n2,Ajax Noord\n", text_at(club_at(2) + 5, std::string("AJAX NOORD") + '\0')},
    {"coach from JSON", "", R"({"clubs": [{"club": 2, "coach": "jan de vries"}]})",
     text_at(club_at(2) + 36, std::string("JAN DE VRIES") + '\0')},
    {"\"5-3-2\" keeps a stored 9", "", "club,formation\n1,5-3-2\n", {}},
    {"\"5-3-2\" is 3 otherwise", "", "club,formation\n0,5-3-2\n", {{club_at(0) + 24, 0xFF, 3}}},
    {"formation as a JSON number", "", R"({"clubs": [{"club": 0, "formation": 10}]})", {{club_at(0) + 24, 0xFF, 10}}},
    {"division by its sheet label", "", "club,division\n0,non-league\n", {{club_at(0) + 25, 0xFF, 4}}},
    {"kit colour and shirt style", "", "club,home_first_colour,away_shirt\n0,light blue,VERT.STRIPES\n",
     {{club_at(0) + 27, 0xFF, 7}, {club_at(0) + 31, 0xFF, 2}}},
    {"a skill as a JSON string", "", R"({"clubs": [{"club": 3, "players": [{"slot": 1, "speed": "7"}]}]})",
     {{player_at(3, 1) + 31, 0xF0, 7 << 4}}},
    {"odd values given back unchanged", "team.077",
     "club,slot,number,nationality,skin,passing\n0,0,-56,153,3,63\n", {}},
    {"odd formation and colour given back unchanged", "team.077", "club,formation,away_socks\n0,12,-1\n", {}},
    {"the England file's second half", "team.008", "club,slot,passing\n60,2,15\n", {{player_at(60, 2) + 28, 0xFF, 15}}},
};

class Edits : public testing::TestWithParam<EditCase> {};

// An empty file field stands for the fixture bytes, which are made from team.013 and so go by that
// name on disk.
std::string case_name(const EditCase& c) { return *c.file ? c.file : "team.013"; }

// The case's file written into dir; its bytes.
std::string case_file(const EditCase& c, const test_support::TempDir& dir) {
  const std::string source = *c.file ? test_support::read_file(teams_test::demo_dir() / c.file) : fixture_bytes();
  test_support::write_file(dir / case_name(c), source);
  return source;
}

TEST_P(Edits, WriteExactlyTheirBits) {
  const EditCase& c = GetParam();
  test_support::TempDir dir;
  const std::string source = case_file(c, dir);
  const teams::Team team = teams_test::loaded(dir / case_name(c));
  // The name "edits" has no extension, so CSV and JSON rows of the table have to be told apart by
  // their text.
  const teams::ImportResult result = teams::import_edits(team, c.edits, "edits", false);
  // Comparing with an empty list, rather than asking for empty(), makes a failure print the
  // messages of the refused edit.
  ASSERT_EQ(result.errors, std::vector<std::string>{});
  std::string expected = source;
  // Clears the masked bits, then puts the value in; bits outside the mask come from the source.
  // Two entries for the same byte would work together as long as their masks do not overlap.
  for (const Bits& b : c.bits)
    expected[b.offset] = static_cast<char>((static_cast<unsigned char>(expected[b.offset]) & ~b.mask) | b.value);
  // The loop below indexes result.bytes by the length of expected, so a shorter result has to stop
  // the test here.
  ASSERT_EQ(result.bytes.size(), expected.size());
  // Where plain char is signed, a stored 0x9A would read as -102 and not equal the 154 in
  // result.bytes; the cast prevents that.
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(result.bytes[i], static_cast<unsigned char>(expected[i])) << "offset " << i;
}

// Applied to the file itself (no copy made), the same edits write the same bytes, and tell
// whether any byte changed: the cases that give a value back as it is stored change none.
TEST_P(Edits, IntoTheFileItselfWriteTheSameBytesAndTellWhetherOneChanged) {
  const EditCase& c = GetParam();
  test_support::TempDir dir;
  const std::string source = case_file(c, dir);
  teams::Team team = teams_test::loaded(dir / case_name(c));
  // Has to come before import_edits_into, which alters team: afterwards the edits would be worked
  // out against a file that already has them.
  const teams::ImportResult copied = teams::import_edits(team, c.edits, "edits", false);
  const teams::EditsApplied applied = teams::import_edits_into(team, c.edits, "edits", teams::EditRules{});
  ASSERT_EQ(applied.errors, std::vector<std::string>{});
  EXPECT_EQ(team.bytes, copied.bytes);
  // Compared with source and not with team.bytes, which holds the edited bytes by now. For rows
  // with an empty bits list this expects false.
  EXPECT_EQ(applied.changed, copied.bytes != std::vector<unsigned char>(source.begin(), source.end()));
}

// GoogleTest takes only letters, digits and underscores in these names, so the row's index is used
// and not the text of what, which has blanks and commas. A row added in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Table, Edits, testing::ValuesIn(edit_cases),
                         [](const testing::TestParamInfo<EditCase>& param) { return "case" + std::to_string(param.index); });

TEST(Reprice, WorksOutFieldPlayersAfterTheEditsAndLeavesGoalkeepers) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", fixture_bytes());
  const teams::Team team = teams_test::loaded(dir / "team.013");
  // The last argument turns repricing on for the whole file. Passing 0 in slot 3 must count in
  // that player's new price, and the price given to slot 0 is allowed because he is a goalkeeper,
  // whom repricing passes over.
  const teams::ImportResult result = teams::import_edits(
      team, R"({"clubs": [{"club": 0, "players": [{"slot": 3, "passing": 0}, {"slot": 0, "passing": 15, "price": 7}]}]})",
      "edits", true);
  ASSERT_EQ(result.errors, std::vector<std::string>{});
  // All clubs are checked, not just the edited club 0, since a full reprice covers the players no
  // edit names.
  for (int k = 0; k < team.records; ++k) {
    for (int p = 0; p < 16; ++p) {
      const unsigned char* player = result.bytes.data() + player_at(k, p);
      // Position 0 is the goalkeeper. Player 0 of club 0 has his low three bits set by the
      // fixture, but 0x07 >> 5 is still 0, so they do not make him a field player.
      if ((player[26] >> 5) == 0) continue;
      ASSERT_EQ(player[32], test_support::price_of_skills(player)) << k << " " << p;
    }
  }
  EXPECT_EQ(result.bytes[player_at(0, 0) + 32], 7);  // the goalkeeper keeps the price he was given
}

// A name given as the file stores it but in other letters' case, and the price step, tell a
// change of the file itself only where a byte changed.
TEST(Reprice, IntoTheFileItselfTellsAChangeOnlyWhereAByteChanged) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", fixture_bytes());
  const teams::Team team = teams_test::loaded(dir / "team.013");
  const teams::Column& name = *teams::find_column(teams::Owner::player, "name");
  // The text is taken from the file, so the edit names what is already there; import upper-cases
  // names, which turns the lowered form back into the stored bytes.
  const std::string stored = teams::value_text(name, teams::club_at(team, 0), 4);
  const std::string lowered = common::ascii_lowered(stored);
  // A stored name without a letter to lower would make the case below prove nothing.
  ASSERT_NE(lowered, stored);
  teams::EditRules rules;
  // Three reprice rules with two edits each make six runs. The name edit changes no name byte, yet
  // under Reprice::all the file may still change through its prices, so the expected answer is
  // worked out from the bytes and not written down as false.
  for (const auto reprice : {teams::EditRules::Reprice::none, teams::EditRules::Reprice::edited, teams::EditRules::Reprice::all}) {
    rules.reprice = reprice;
    for (const std::string& edits : {"club,slot,name\n0,4," + lowered + "\n", std::string("club,slot,passing\n0,3,0\n")}) {
      const teams::ImportResult copied = teams::import_edits(team, edits, "e.csv", rules);
      // A fresh copy for each run: team must keep the loaded bytes, as both the next import and
      // the comparison of changed start from them.
      teams::Team edited = team;
      const teams::EditsApplied applied = teams::import_edits_into(edited, edits, "e.csv", rules);
      ASSERT_EQ(applied.errors, std::vector<std::string>{}) << edits;
      EXPECT_EQ(edited.bytes, copied.bytes) << edits;
      EXPECT_EQ(applied.changed, copied.bytes != team.bytes) << edits;
    }
  }
}

// A price given for a field player would be recomputed away: refused. --reprice=edited
// works out the clubs the edits change only.
TEST(Reprice, RefusesPricesItWouldReplaceAndRepricesEditedClubsOnly) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", fixture_bytes());
  const teams::Team team = teams_test::loaded(dir / "team.013");
  teams::EditRules rules;
  // Slot 3 is a field player, so his price would be overwritten under either rule, and the edit is
  // refused as a whole instead of being dropped silently.
  for (auto reprice : {teams::EditRules::Reprice::all, teams::EditRules::Reprice::edited}) {
    rules.reprice = reprice;
    EXPECT_EQ(teams::import_edits(team, "club,slot,price\n0,3,49\n", "e.csv", rules).errors,
              std::vector<std::string>{"--reprice would replace the prices given in EDITS"});
  }
  rules.reprice = teams::EditRules::Reprice::edited;
  const teams::ImportResult result = teams::import_edits(team, "club,slot,passing\n2,3,0\n", "e.csv", rules);
  ASSERT_EQ(result.errors, std::vector<std::string>{});
  // The same edit with the whole file repriced, for comparison: it shows which prices outside club
  // 2 would have moved.
  const teams::ImportResult all = teams::import_edits(team, "club,slot,passing\n2,3,0\n", "e.csv", true);
  int repriced_elsewhere = 0;
  for (int k = 0; k < team.records; ++k) {
    for (int p = 0; p < 16; ++p) {
      const std::size_t price = player_at(k, p) + 32;
      // Club 2's goalkeeper falls into neither branch, so his price is not checked here. The
      // position is read from the result, after the edit.
      if (k == 2 && (result.bytes[player_at(k, p) + 26] >> 5) != 0) {
        EXPECT_EQ(result.bytes[price], test_support::price_of_skills(result.bytes.data() + player_at(k, p))) << p;
      } else if (k != 2) {
        EXPECT_EQ(result.bytes[price], team.bytes[price]) << k << " " << p;
      }
      // The condition is a bool and adds 0 or 1. Without a price that differs elsewhere, the check
      // that other clubs are untouched would also pass if all clubs were repriced.
      repriced_elsewhere += k != 2 && all.bytes[price] != team.bytes[price];
    }
  }
  EXPECT_GT(repriced_elsewhere, 0);  // so the clubs left alone would have changed under --reprice
}

struct BadCase {
  const char* edits_name;
  std::string edits;
  // Written without the "pitchora-teams: " prefix and the line end, which the test adds. Order
  // counts, as the whole of standard error is compared.
  std::vector<std::string> messages;  // standard error, line by line
};
// Shown by its file's name: a test name that is the same in every run lets the test runner
// keep each case's time and start the slow ones first.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.edits_name; }

// Messages about an unknown column quote the full header, so a new or moved column has to be
// entered here as well. Both headers must stay above bad_cases: objects at namespace scope in one
// file are initialised in the order they are defined, and the table copies these strings.
const std::string player_header = "club,club_name,slot,number,name,nationality,position,skin,passing,shooting,heading,"
                                  "tackling,control,speed,finishing,price";

const std::string club_header = "club,name,coach,formation,division,home_shirt,home_first_colour,home_second_colour,"
                                "home_shorts,home_socks,away_shirt,away_first_colour,away_second_colour,away_shorts,away_socks";

// Repeats a text of several characters, which std::string's count constructor cannot. The JSON
// case repeats the six characters of {"a": after 44 characters that already open five levels; the
// 28th repeat opens level 33 at column 44 + 27 * 6 + 1 = 207, the place its message names.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A player given 200 times: the first 100 faults, then their count.
std::vector<std::string> many_faults() {
  std::vector<std::string> faults;
  for (int line = 3; line < 103; ++line) faults.push_back("e.csv:" + std::to_string(line) + ":1: player given twice (first on line 2)");
  faults.push_back("e.csv: 99 more faults not shown");
  return faults;
}

// 150 players whose passing is out of range, then a row of a club the file lacks: the row's
// fault is found first, but the first 100 by line are the passing faults.
std::string faults_out_of_line_edits() {
  std::string edits = "club,slot,passing\n";
  // Sixteen slots to a club give 150 different players, up to club 9 slot 5, so no row is also
  // refused as given twice.
  for (int r = 0; r < 150; ++r) edits += std::to_string(r / 16) + "," + std::to_string(r % 16) + ",16\n";
  return edits + "20,0,1\n";
}
std::vector<std::string> faults_out_of_line() {
  std::vector<std::string> faults;
  for (int r = 0; r < 100; ++r) {
    const std::string key = std::to_string(r / 16) + "," + std::to_string(r % 16) + ",";
    faults.push_back("e.csv:" + std::to_string(r + 2) + ":" + std::to_string(key.size() + 1) +
                     ": passing: 16 is out of range (a number 0..15)");
  }
  // 150 passing faults and the one for club 20 make 151, less the 100 shown.
  faults.push_back("e.csv: 51 more faults not shown");
  return faults;
}

// CSV faults are placed by line and column, both from 1: in "0,3,16" the value starts at column 5.
// JSON faults go by path, except for syntax and nesting, which have a line and column. In the
// first nesting case 20 characters open three levels, so the 30th '[' at column 50 opens level 33.
// The 50,000,000 commas are refused where field 1000001 would begin, at that same column. Echoed
// values stop at 40 characters, and an escape character is shown as \x1b.
const std::vector<BadCase> bad_cases = {
    {"e.csv", "club,slot,passing\n0,3,16\n", {"e.csv:2:5: passing: 16 is out of range (a number 0..15)"}},
    {"e.csv", "club,slot,nationality\n0,3,XYZ\n",
     {"e.csv:2:5: nationality: \"XYZ\" is not a label such as ALB or a number 0..152"}},
    {"e.csv", "club,formation\n0,4-4-3\n",
     {"e.csv:2:3: formation: \"4-4-3\" is not one of 4-4-2, 5-4-1, 4-5-1, 5-3-2, 3-5-2, 4-3-3, 4-2-4, 3-4-3, SWEEP, "
      "5-3-2, ATTACK, DEFEND, or a number 0..11"}},
    {"e.csv", "club,slot,passing\n20,0,1\n0,16,1\n",
     {"e.csv:2:1: club \"20\" is not in the file (clubs 0..19)", "e.csv:3:3: slot \"16\" is not a player (slots 0..15)"}},
    {"e.csv", "club,slot,passing\n0,1,5\n0,1,6\n", {"e.csv:3:1: player given twice (first on line 2)"}},
    {"e.csv", "club,slot,pasing\n0,1,5\n", {"e.csv:1:11: unknown column \"pasing\" (the header is " + player_header + ")"}},
    {"e.csv", "club,name\n0,\"FC X\n", {"e.csv:2:3: quoted field is not closed"}},
    {"e.csv", "club,name\n0,FC \"X\"\n", {"e.csv:2:6: quote inside an unquoted field"}},
    {"e.csv", "club,slot,passing\n0,1\n", {"e.csv:2:1: the row has 2 fields, the header 3"}},
    {"e.csv", "club,club_name,slot,passing\n0,FC Renamed,1,5\n",
     {"e.csv:2:3: club_name \"FC Renamed\" is not the name of club 0 (\"FC Temignes\"); change names in a clubs CSV or JSON"}},
    {"e.csv", "club,slot,name\n0,1,ABCDEFGHIJKLMNOPQRSTUVW\n", {"e.csv:2:5: name: name has 23 characters, at most 22 fit"}},
    {"e.csv", "club,coach\n0,名\n", {"e.csv:2:3: coach: character U+540D is not in code page 437"}},
    {"e.json", "{\"clubs\": [\n  {\"club\": 0,, }\n]}", {"e.json:2:14: malformed JSON: syntax error while parsing object key - unexpected ','; expected string literal"}},
    {"e.json", R"({"clubs": [{"club": 0, "players": [{"slot": 2, "speed": 20, "pace": 3}]}]})",
     {"e.json: clubs[0].players[0].pace: unknown field",
      "e.json: clubs[0].players[0]: speed: 20 is out of range (a number 0..15)"}},
    {"e.json", R"({"clubs": [{"club": 0, "name": null}, {"club": 0}]})",
     {"e.json: clubs[0].name: must be a string or a whole number", "e.json: clubs[1]: club 0 given twice (first at clubs[0])"}},
    {"e.json", R"({"teams": []})", {"e.json: the JSON must be an object with a \"clubs\" array"}},
    // Hostile edits: refused before they cost stack or memory, and echoed short and harmless.
    {"e.json", R"({"clubs": [{"club": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}",
     {"e.json:1:50: nested deeper than 32 levels"}},
    {"e.json", R"({"clubs": [{"club": 0, "players": [{"slot": )" + repeated("{\"a\": ", 100000) + "1" + std::string(100000, '}') + "]}]}",
     {"e.json:1:207: nested deeper than 32 levels"}},
    {"e.json", R"({"clubs": [{"club": ")" + std::string(1000, 'x') + R"("}]})",
     {"e.json: clubs[0].club: \"" + std::string(40, 'x') + "...\" is not in the file (0..19)"}},
    {"e.json", R"({"clubs": [{"club": 0, "players": [{"slot": 1, "slot": 2, "passing": 11, "passing": 3}]}], "clubs": []})",
     {"e.json: clubs[0].players[0].slot: given twice", "e.json: clubs[0].players[0].passing: given twice",
      "e.json: clubs: given twice"}},
    {"e.json", "{\"clubs\": [{\"club\": 0, \"name\": \"" + std::string(100, 'y') + "\x01\"}]}",
     {"e.json:1:133: malformed JSON: syntax error while parsing value - invalid string: control character U+0001 (SOH) "
      "must be escaped to \\u0001; last read: '\"" + std::string(39, 'y') + "...'"}},
    {"e.json", "{\"clubs\": [{\"club\": 0, \"\\u001b[2J\": 1}]}", {"e.json: clubs[0].\\x1b[2J: unknown field"}},
    {"e.csv", "club,\x1b[31mred\n0,1\n", {"e.csv:1:6: unknown column \"\\x1b[31mred\" (the header is " + club_header + ")"}},
    {"e.csv", "club,formation\n0,\"" + std::string(50, 'z') + "\x07\"\n",
     {"e.csv:2:3: formation: \"" + std::string(40, 'z') + "...\" is not one of 4-4-2, 5-4-1, 4-5-1, 5-3-2, 3-5-2, 4-3-3, "
      "4-2-4, 3-4-3, SWEEP, 5-3-2, ATTACK, DEFEND, or a number 0..11"}},
    {"e.csv", std::string(50'000'000, ','), {"e.csv:1:1000001: more than 1000000 fields, more than any edits of a team file hold"}},
    {"e.csv", "club,slot,passing\n" + repeated("0,0,1\n", 200), many_faults()},
    {"e.csv", faults_out_of_line_edits(), faults_out_of_line()},
    // A key given twice is reported among the other faults, after those of its object.
    {"e.json",
     R"({"clubs": [{"club": 0, "players": [{"slot": 1, "speed": 20, "speed": 30, "pace": 1}]},
                   {"club": 1, "name": 5, "coach": null, "name": null}, {"club": 99}]})",
     {"e.json: clubs[0].players[0].pace: unknown field", "e.json: clubs[0].players[0]: speed: 30 is out of range (a number 0..15)",
      "e.json: clubs[0].players[0].speed: given twice", "e.json: clubs[1].coach: must be a string or a whole number",
      "e.json: clubs[1].name: must be a string or a whole number", "e.json: clubs[1].name: given twice",
      "e.json: clubs[2].club: \"99\" is not in the file (0..19)"}},
};

class BadEdits : public testing::TestWithParam<BadCase> {};

TEST_P(BadEdits, AreRefusedWithTheirPlaceAndNothingIsWritten) {
  const BadCase& c = GetParam();
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", test_support::read_file(teams_test::demo_dir() / "team.013"));
  test_support::write_file(dir / c.edits_name, c.edits);
  const fs::path old = fs::current_path();
  // The messages start with the edits path as given. Running inside the directory lets the table
  // say "e.csv" without the temporary path.
  fs::current_path(dir.path());
  std::ostringstream out, err;
  teams::Output output{out, err, false};
  // Called directly and not through run_teams, so that standard output and standard error are
  // caught apart and each can be compared.
  const int code = teams::import_command("team.013", c.edits_name, {}, output);
  // The working directory belongs to the whole process: it is put back before the checks and
  // before dir goes away, so later tests do not start inside a removed directory.
  fs::current_path(old);
  EXPECT_EQ(code, 2);
  std::string expected;
  for (const std::string& message : c.messages) expected += "pitchora-teams: " + message + "\n";
  // An exact match, so an additional fault, a missing one or another order fails as well as a
  // wrong wording.
  EXPECT_EQ(err.str(), expected);
  EXPECT_EQ(out.str(), "");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.path())) files.push_back(entry.path().filename().string());
  // directory_iterator gives its entries in no set order. The expected list is sorted as it
  // stands, since both edits names begin with "e" and come before "team.013".
  std::sort(files.begin(), files.end());
  // Just the two files the test wrote may be there: a team.x13 or a leftover partial file would
  // show up as an additional name.
  EXPECT_EQ(files, (std::vector<std::string>{c.edits_name, "team.013"}));
}

INSTANTIATE_TEST_SUITE_P(Table, BadEdits, testing::ValuesIn(bad_cases),
                         [](const testing::TestParamInfo<BadCase>& param) { return "case" + std::to_string(param.index); });

}  // namespace
