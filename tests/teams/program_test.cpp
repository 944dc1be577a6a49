// pitchora-teams as a program: its commands, exit codes, messages and the files it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using teams_test::run_teams;

// Gives the full path as text, because the program's messages repeat a path as it was passed.
std::string demo(const char* name) { return (teams_test::demo_dir() / name).string(); }

// team.077 holds the odd values on purpose; its lines are checked on their own.
TEST(Check, OverTheDemoDirectoryNamesTheOneFileThatDoesNotLoad) {
  std::vector<std::string> args = {"check"};
  for (const auto& entry : fs::directory_iterator(teams_test::demo_dir()))
    if (entry.path().filename() != "team.077") args.push_back(entry.path().string());
  // The files arrive in no set order, which does not matter here: one line is expected from the
  // whole run, so the other files must print nothing.
  const auto run = run_teams(args);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, demo("team.063") + ": File too short\n");
  EXPECT_EQ(run_teams({"check", demo("team.000"), demo("team.008"), demo("team.076")}).exit_code, 0);
  const auto missing = run_teams({"check", demo("team.000"), demo("team.999")});
  // check counts a missing file as a finding and exits 1, where list exits 2 for the same file.
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, demo("team.999") + ": File not found\n");
}

// show prints what the editor's text sheet shows for the club it opens: the totals on the
// sheet are those the team screen drew on opening the club.
TEST(Show, IsTheEditorsTextSheet) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.013", dir / "team.013");
  // In the replayed keys, thirteen Downs reach team.013 and two more reach club 2, the club that
  // show is asked for below by index and by name.
  test_support::write_file(dir / "keys", "x <Down*13> <Enter> <Down*2> <Enter> p");
  ASSERT_EQ(test_support::replay({"-C", dir.path().string(), "--text", (dir / "sheet").string(), (dir / "keys").string()})
                .exit_code,
            3);
  const std::string sheet = test_support::read_file(dir / "sheet");
  for (const char* club : {"2", "fc galeron"}) {
    const auto run = run_teams({"show", (dir / "team.013").string(), std::string(club)});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, sheet) << club;
  }
  // The file has 20 clubs, so 20 is one past the last index. It is looked up as a name as well
  // before the program gives up.
  const auto unknown = run_teams({"show", (dir / "team.013").string(), "20"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.out, "pitchora-teams: " + (dir / "team.013").string() + ": no club \"20\" (clubs 0..19 or a name)\n");
}

// The editor opens an imported file (typed into the menu's file-name slot) and its sheet
// shows the edits.
TEST(Show, TheEditorOpensAnImportedFileWithItsEdits) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.013", dir / "team.013");
  // The edit is to club 0, the club that the editor opens when the last Enter is pressed without
  // moving.
  test_support::write_file(dir / "edits.csv", "club,slot,name,passing\n0,3,Müller,3\n");
  ASSERT_EQ(run_teams({"import", (dir / "team.013").string(), (dir / "edits.csv").string()}).exit_code, 0);
  // team.x13 is the save name import made from team.013: the first digit of the extension becomes
  // an x.
  test_support::write_file(dir / "keys", "x <Down*6> <Right*2> <Enter> team.x13 <Enter> <Enter> p");
  ASSERT_EQ(test_support::replay({"-C", dir.path().string(), "--text", (dir / "sheet").string(), (dir / "keys").string()})
                .exit_code,
            3);
  const std::vector<std::string> sheet = test_support::read_lines(dir / "sheet");
  // Stops the test here if the sheet is short, since sheet[7] is read next.
  ASSERT_EQ(sheet.size(), 25u);
  EXPECT_TRUE(sheet[7].starts_with("Dark  4  MÜLLER                 LB  (FRA)  2.25M   3   10 ")) << sheet[7];
  // Program and editor must agree on the edited file too, down to the last byte of the sheet.
  EXPECT_EQ(run_teams({"show", (dir / "team.x13").string(), "0"}).out, test_support::read_file(dir / "sheet"));
}

TEST(List, ToAPipeIsOneLineAClub) {
  const auto run = run_teams({"list", demo("team.013")});
  EXPECT_EQ(run.exit_code, 0);
  const std::string first = run.out.substr(0, run.out.find('\n'));
  // The fields are parted by tabs, with no padding or heading, so a script can cut them.
  EXPECT_EQ(first, "0\tFC Temignes\tPremier\tI. QUENET\t4-3-3\t1247\t30.100");
  // Counting newlines gives the number of clubs and also requires the last line to be ended.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 20);
  const std::string england = run_teams({"list", demo("team.008")}).out;
  EXPECT_EQ(std::count(england.begin(), england.end(), '\n'), 93);  // both halves
}

TEST(Import, WritesTheSaveNameAndNeverTheFileItself) {
  test_support::TempDir dir;
  test_support::write_file(dir / "TEAM.013", test_support::read_file(teams_test::demo_dir() / "team.013"));
  // An old save of 11 bytes stands at the target, so the size check below can tell a replaced file
  // from one left alone.
  test_support::write_file(dir / "TEAM.X13", "an old save");
  test_support::write_file(dir / "edits.csv", "club,slot,passing\n0,0,1\n");
  // The save name follows the case of the source: TEAM.013 gives TEAM.X13, not TEAM.x13.
  const auto run = run_teams({"import", (dir / "TEAM.013").string(), (dir / "edits.csv").string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.out, "Saved as " + (dir / "TEAM.X13").string() + "\n");  // standard error, to a pipe too
  // team.x13 in the other case is the file that was there.
  EXPECT_FALSE(fs::exists(dir / "TEAM.x13"));
  // 2 + 684 * 20 = 13682 bytes, the full team file.
  EXPECT_EQ(test_support::read_file(dir / "TEAM.X13").size(), 13682u);

  // The extension already has its X, so the save name is the source itself. The import is refused
  // rather than written over its own input.
  const auto again = run_teams({"import", (dir / "TEAM.X13").string(), (dir / "edits.csv").string()});
  EXPECT_EQ(again.exit_code, 2);
  EXPECT_EQ(again.out, "pitchora-teams: " + (dir / "TEAM.X13").string() + ": the save name " + (dir / "TEAM.X13").string() +
                           " is the file itself; give -o OUT\n");
  const auto over = run_teams({"import", (dir / "TEAM.013").string(), (dir / "edits.csv").string(), "-o", (dir / "TEAM.013").string()});
  EXPECT_EQ(over.exit_code, 2);
  // Checked after the three runs, so it covers the successful import as well as the refused -o.
  EXPECT_EQ(test_support::read_file(dir / "TEAM.013"), test_support::read_file(teams_test::demo_dir() / "team.013"));
}

TEST(Import, DryRunPrintsTheChangesAndWritesNothing) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.013", dir / "team.013");
  test_support::write_file(dir / "edits.csv", "club,slot,passing\n0,3,4\n");
  const auto run = run_teams({"import", (dir / "team.013").string(), (dir / "edits.csv").string(), "--dry-run"});
  EXPECT_EQ(run.exit_code, 0);
  // The edit of passing from 12 to 4 is the whole output; a "Saved as" line would fail the
  // comparison.
  EXPECT_EQ(run.out, "club 0 \"FC Temignes\" player 3 \"D. PELET\": passing 12 -> 4\n");
  EXPECT_FALSE(fs::exists(dir / "team.x13"));
}

TEST(Diff, ExitsAsDiffDoes) {
  test_support::TempDir dir;
  fs::copy_file(teams_test::demo_dir() / "team.013", dir / "team.013");
  // The player must not have this skin already, or the import would change nothing and diff would
  // find the files equal.
  test_support::write_file(dir / "edits.csv", "club,slot,skin\n5,2,Black\n");
  ASSERT_EQ(run_teams({"import", (dir / "team.013").string(), (dir / "edits.csv").string()}).exit_code, 0);
  // Two paths with the same bytes count as equal, so this also shows that the import left its
  // source unchanged.
  EXPECT_EQ(run_teams({"diff", demo("team.013"), (dir / "team.013").string()}).exit_code, 0);
  const auto run = run_teams({"diff", (dir / "team.013").string(), (dir / "team.x13").string()});
  EXPECT_EQ(run.exit_code, 1);
  // One edited field gives one line, so the import may not have altered anything else that diff
  // reports.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_NE(run.out.find(": skin "), std::string::npos) << run.out;
  // Exit code 2 is for a file that does not load; 1 is kept for files that were compared and
  // differ.
  EXPECT_EQ(run_teams({"diff", (dir / "team.013").string(), demo("team.063")}).exit_code, 2);
}

TEST(Program, HelpVersionAndUsageErrors) {
  const auto help = run_teams({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* command : {"list", "show", "export", "import", "diff", "check"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  // Help asked for behind a command is that command's own, with its options, and exits 0 although
  // the file arguments are absent.
  const auto import_help = run_teams({"import", "--help"});
  EXPECT_EQ(import_help.exit_code, 0);
  EXPECT_NE(import_help.out.find("--reprice"), std::string::npos);
  EXPECT_EQ(run_teams({"--version"}).out, "pitchora-teams 2.2.0\n");
  // Running without a command is a usage error, unlike asking for --help.
  EXPECT_EQ(run_teams({}).exit_code, 2);
  EXPECT_EQ(run_teams({"frobnicate"}).exit_code, 2);
  EXPECT_EQ(run_teams({"export", demo("team.013"), "--format", "xml"}).exit_code, 2);
  // --clubs picks one of the two CSV forms, so together with JSON it is refused instead of
  // ignored.
  EXPECT_EQ(run_teams({"export", demo("team.013"), "--format", "json", "--clubs"}).exit_code, 2);
  const auto missing = run_teams({"list", demo("team.999")});
  EXPECT_EQ(missing.exit_code, 2);
  // Here the message begins with the program's name, while a line from check begins with the file.
  EXPECT_EQ(missing.out, "pitchora-teams: " + demo("team.999") + ": File not found\n");
}

}  // namespace
