// Odd inputs to the program: EDITS too large, endless, a directory or unreadable; a team
// file name that JSON cannot hold; a team file longer than its records; names that a
// spreadsheet would take for formulas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/team_bytes.h"
#include "teams/echo.h"
#include "teams/export.h"
#include "teams/import.h"
#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using teams_test::run_teams;

// Running through /bin/sh lets a case use a pipe or a redirection. The script is not quoted, so a
// path put into it must hold no spaces or shell characters.
test_support::RunResult shell(const std::string& script) { return test_support::run_program("/bin/sh", {"-c", script}); }

// directory_iterator gives entries in no set order, so the names are sorted before they are
// compared with a fixed list.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OddEdits, AreAMessageAndExitTwoWithNothingWritten) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.000", dir / "team.000");
  fs::create_directory(dir / "SOMEDIR");
  {
    // The inner block closes the stream, so the file has its full size on disk before the program
    // is run on it.
    std::ofstream big(dir / "big.csv", std::ios::binary);
    big << "club,name\n";
    // Seeking past the end and writing one byte makes a large file without writing its content;
    // the gap reads as zeros. The newline lands at offset 67108865, so the size is 67108866 bytes,
    // two over 64 MiB.
    big.seekp((std::streamoff{64} << 20) + 1);
    big << "\n";
  }
  const std::string teams = std::string(PITCHORA_TEAMS) + " import " + (dir / "team.000").string();
  struct Case {
    std::string script;
    std::string message;
  };
  // The `yes` case never reaches an end of input, so it finishes just because the program stops
  // reading at the bound. A directory redirected to standard input opens without error and fails
  // at the first read, so that message comes from a different step than a missing file's does.
  // Input from "-" is reported as <stdin>.
  const std::vector<Case> cases = {
      {teams + " " + (dir / "big.csv").string(), (dir / "big.csv").string() + ": larger than 64 MiB"},
      {"yes , | " + teams + " -", "<stdin>: larger than 64 MiB"},
      {teams + " " + (dir / "SOMEDIR").string(), (dir / "SOMEDIR").string() + ": Is a directory"},
      {teams + " - <" + (dir / "SOMEDIR").string(), "<stdin>: Is a directory"},
      {teams + " " + (dir / "missing.csv").string(), (dir / "missing.csv").string() + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    const auto run = shell(c.script);
    EXPECT_EQ(run.exit_code, 2) << c.script;
    // run.out also holds what the program writes to standard error. Comparing the whole of it
    // shows that one line was printed and nothing else.
    EXPECT_EQ(run.out, "pitchora-teams: " + c.message + "\n") << c.script;
  }
  // Upper case sorts before lower case by byte value, hence SOMEDIR first. A save would have added
  // team.x00 to this list.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"SOMEDIR", "big.csv", "team.000"}));
}

// The bound is of the bytes read, before they are decoded: 64 MiB of UTF-16 are refused
// although they hold 32 MiB of text.
TEST(OddEdits, TheSizeBoundIsOfTheBytesAsRead) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.000", dir / "team.000");
  {
    std::ofstream big(dir / "utf16.csv", std::ios::binary);
    const std::string header = "club,name\n";
    // FF FE is the byte order mark of little-endian UTF-16; the loop below puts a zero byte behind
    // each ASCII letter to match it.
    big << "\xFF\xFE";
    for (char c : header) big << c << '\0';
    // Two bytes are written from offset 64 MiB - 1, so the file is 67108865 bytes long, one over
    // the bound.
    big.seekp((std::streamoff{64} << 20) - 1);
    big << '\n' << '\0';
  }
  const auto run = run_teams({"import", (dir / "team.000").string(), (dir / "utf16.csv").string()});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "pitchora-teams: " + (dir / "utf16.csv").string() + ": larger than 64 MiB\n");
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"team.000", "utf16.csv"}));
}

TEST(OddNames, AFileNameThatIsNotUtf8IsRefusedForJsonOnly) {
  test_support::TempDir dir;
  // The byte FF cannot occur in UTF-8. The extension stays .013, so the file still loads as an
  // ordinary team file.
  const fs::path file = dir / "t\xff.013";
  fs::copy_file(teams_test::demo_dir() / "team.013", file);
  const auto json = run_teams({"export", file.string(), "--format", "json"});
  EXPECT_EQ(json.exit_code, 2);
  EXPECT_EQ(json.out, "pitchora-teams: " + file.string() +
                          ": the file name is not UTF-8, which the JSON's \"file\" cannot hold; rename the file or export CSV\n");
  // The same file exports as CSV, the default format, so the refusal belongs to JSON and not to
  // loading.
  EXPECT_EQ(run_teams({"export", file.string()}).exit_code, 0);
}

// Bytes behind the last record are the file's too: an import keeps them, diff sees them.
TEST(LongFiles, KeepEveryByteOnImportAndDifferInLength) {
  test_support::TempDir dir;
  std::string bytes = test_support::read_file(teams_test::demo_dir() / "team.013");
  // The demo file ends with its last record, so its size is also the offset at which the added
  // bytes begin.
  const std::size_t records_end = bytes.size();
  // The pattern repeats after 251 bytes, a prime, so a block that is lost or moved by a power of
  // two does not line up with itself again. It begins 0, 7, 14 and reaches 1 at i = 36.
  for (std::size_t i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 251);
  test_support::write_file(dir / "team.013", bytes);
  test_support::write_file(dir / "e.csv", "club,slot,passing\n0,3,1\n");
  ASSERT_EQ(run_teams({"import", (dir / "team.013").string(), (dir / "e.csv").string()}).exit_code, 0);
  const std::string imported = test_support::read_file(dir / "team.x13");
  // The sizes must agree first, because substr throws when its start lies past the end.
  ASSERT_EQ(imported.size(), bytes.size());
  EXPECT_EQ(imported.substr(records_end), bytes.substr(records_end));

  // The cut leaves 2 + 684 * 255 = 174422 bytes. That still covers the 20 clubs of team.013 and
  // 13682 bytes of records, so no field differs and diff has just the length to report: 213682 ->
  // 174422.
  test_support::write_file(dir / "cut.013", bytes.substr(0, 2 + 684 * 255));
  const auto diff = run_teams({"diff", (dir / "team.013").string(), (dir / "cut.013").string()});
  EXPECT_EQ(diff.exit_code, 1);
  EXPECT_EQ(diff.out, "length " + std::to_string(bytes.size()) + " -> 174422 bytes\n");
}

// Names that begin like a formula leave the CSV with a ' in front, and come back without it.
TEST(Formulas, NamesAreExportedAsTextAndComeBackByteForByte) {
  test_support::TempDir dir;
  std::string bytes = test_support::read_file(teams_test::demo_dir() / "team.013");
  // Replaces as many bytes as it writes, the ending zero included, so the later offsets do not
  // move. What stood behind the new zero stays in the field, and the byte comparison below
  // requires the round trip to keep it.
  const auto put = [&](std::size_t offset, const std::string& name) { bytes.replace(offset, name.size() + 1, name + '\0'); };
  put(test_support::club_at(0) + 5, "=SUM(A1:A9)");
  put(test_support::club_at(0) + 36, "+CMD");
  put(test_support::player_at(0, 1) + 3, "-2+3");
  put(test_support::player_at(0, 2) + 3, "@NOW");
  // This name begins with a ' of its own. Export must add another, or import would take the name's
  // own one away.
  put(test_support::player_at(0, 3) + 3, "'T IS");
  test_support::write_file(dir / "team.013", bytes);
  const teams::Team team = teams_test::loaded(dir / "team.013");

  const std::string players = teams::export_team(team, teams::Format::csv_players);
  // The comma in front of each cell makes sure that the ' is the first character of the cell.
  for (const char* cell : {",'=SUM(A1:A9),1,", ",'-2+3,", ",'@NOW,", ",''T IS,"})
    EXPECT_NE(players.find(cell), std::string::npos) << cell;
  EXPECT_NE(teams::export_team(team, teams::Format::csv_clubs).find("0,'=SUM(A1:A9),'+CMD,"), std::string::npos);
  // JSON carries the name as it is, without the added '.
  EXPECT_NE(teams::export_team(team, teams::Format::json).find("\"=SUM(A1:A9)\""), std::string::npos);
  for (teams::Format format : {teams::Format::csv_players, teams::Format::csv_clubs, teams::Format::json}) {
    const teams::ImportResult back = teams::import_edits(team, teams::export_team(team, format), "edits", false);
    // Errors are checked first, since the bytes mean nothing after a refused import.
    ASSERT_EQ(back.errors, std::vector<std::string>{});
    EXPECT_TRUE(back.bytes == team.bytes) << static_cast<int>(format);
  }
  // Typed by hand: one leading ' is dropped, two leave one.
  const teams::ImportResult typed = teams::import_edits(team, "club,slot,name\n1,0,'o'hara\n1,1,''quote\n", "edits", false);
  ASSERT_EQ(typed.errors, std::vector<std::string>{});
  // Reading up to the zero byte also checks that the name was ended there. Names typed in lower
  // case are stored in upper case.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&typed.bytes[test_support::player_at(1, 0) + 3])), "O'HARA");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&typed.bytes[test_support::player_at(1, 1) + 3])), "'QUOTE");
}

TEST(Echoed, IsShortAndWithoutControls) {
  // A text of 40 letters passes whole and one of 41 is cut to 40 with "..." behind. In the case of
  // 45 the escape character lies past the cut and does not show. U+009B is written as its code
  // point, \x9b, not as its two UTF-8 bytes, while a byte that is not UTF-8 is written as itself.
  // The literal before "31m" is split because the hex escape would otherwise take in the digits.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FC Köln", "FC Köln"},
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(40, 'a') + "..."},
      {std::string(45, 'e') + "\x1b", std::string(40, 'e') + "..."},
      {"\x1b[2J\r\n\x7f", "\\x1b[2J\\x0d\\x0a\\x7f"},
      {"\xc2\x9b" "31m", "\\x9b31m"},  // U+009B, the one-character CSI
      {"bad \xff byte", "bad \\xff byte"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(teams::echoed(text), shown) << text;
}

}  // namespace
