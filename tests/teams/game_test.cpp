// Into the game and back: apply keeps the game's original once in originals/, restore puts
// it back, status tells each file's state through the whole cycle.
#include "teams/game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "teams_fixture.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;
using teams_test::run_teams;

// GoogleTest builds this fixture anew for each test, so a test starts with its own two demo files
// and one edit. team.000 is never edited here: its status row must stay "original" with no copy
// while team.013 goes through the cycle.
class Game : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"team.000", "team.013"}) fs::copy_file(teams_test::demo_dir() / name, dir / name);
    // Read before any command runs, so both the restored file and the copy in originals/ can be
    // held against it.
    original = read_file(dir / "team.013");
    write_file(dir / "edits.csv", "club,slot,passing\n0,3,4\n");
  }
  std::string at(const char* name) const { return (dir / name).string(); }
  std::string status() const { return run_teams({"status", dir.path().string()}).out; }
  // A status row is the path, the state and the saved copy, parted by tabs; callers pass "-" for a
  // file without a copy.
  std::string line(const char* file, const char* state, const std::string& copy) const {
    return at(file) + "\t" + state + "\t" + copy + "\n";
  }

  test_support::TempDir dir;
  std::string original;
};

TEST_F(Game, ApplyKeepsTheOriginalOnceAndRestoreGivesItBack) {
  ASSERT_EQ(run_teams({"import", at("team.013"), at("edits.csv")}).exit_code, 0);
  const std::string edited = read_file(dir / "team.x13");
  // import without -o writes team.x13 and leaves team.013 alone, so the state is still "original"
  // although a copy is now listed.
  EXPECT_EQ(status(), line("team.000", "original", "-") + line("team.013", "original", at("team.x13")));

  const auto apply = run_teams({"apply", at("team.013")});
  ASSERT_EQ(apply.exit_code, 0) << apply.out;
  EXPECT_EQ(apply.out, "Kept the original of " + at("team.013") + " as " + at("originals/team.013") + "\nApplied " +
                           at("team.x13") + " to " + at("team.013") + "\n");
  EXPECT_EQ(read_file(dir / "team.013"), edited);
  EXPECT_EQ(read_file(dir / "originals/team.013"), original);
  EXPECT_EQ(status(), line("team.000", "original", "-") + line("team.013", "applied", at("team.x13")));

  // A second edit, applied again: the original kept stays the game's first one.
  write_file(dir / "edits.csv", "club,slot,passing\n0,3,6\n");
  // -o sends this edit elsewhere, so team.x13 still holds passing 4 while team.013 gets 6. The
  // file then matches neither the kept original nor team.x13, which status calls "changed".
  ASSERT_EQ(run_teams({"import", at("team.013"), at("edits.csv"), "-o", at("second")}).exit_code, 0);
  // Comparing the whole output also proves that no second "Kept the original" line is printed.
  EXPECT_EQ(run_teams({"apply", at("team.013"), "--from", at("second")}).out, "Applied " + at("second") + " to " + at("team.013") + "\n");
  EXPECT_EQ(read_file(dir / "originals/team.013"), original);
  EXPECT_EQ(status(), line("team.000", "original", "-") + line("team.013", "changed", at("team.x13")));

  const auto restore = run_teams({"restore", at("team.013")});
  ASSERT_EQ(restore.exit_code, 0) << restore.out;
  EXPECT_EQ(read_file(dir / "team.013"), original);
  // restore keeps the file it replaces as .bak, so the second edit is still to be had.
  EXPECT_EQ(read_file(dir / "team.013.bak"), read_file(dir / "second"));
  EXPECT_EQ(read_file(dir / "originals/team.013"), original);
  EXPECT_EQ(status(), line("team.000", "original", "-") + line("team.013", "original", at("team.x13")));
  EXPECT_EQ(run_teams({"restore", at("team.013")}).out, at("team.013") + " is the original already\n");
}

TEST_F(Game, ImportInPlaceIsImportThenApply) {
  const auto run = run_teams({"import", at("team.013"), at("edits.csv"), "--in-place"});
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(read_file(dir / "team.013"), read_file(dir / "team.x13"));
  EXPECT_NE(read_file(dir / "team.013"), original);
  EXPECT_EQ(read_file(dir / "originals/team.013"), original);
}

TEST_F(Game, RefusesWhatWouldLoseTheGamesFile) {
  // Each refusal must exit with 2 and mention its message somewhere in the output; the rest of the
  // wording is left open.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"apply", at("team.013")}, "File not found"},  // no saved copy yet
      {{"apply", at("team.013"), "--from", at("team.013")}, "itself"},
      {{"apply", at("team.099")}, "File not found"},
      {{"restore", at("team.013")}, "no original kept"},
  };
  for (const auto& c : cases) {
    const auto run = run_teams(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.args[1];
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
  // Something that is no team file is never put in place.
  write_file(dir / "team.x13", "short");
  EXPECT_EQ(run_teams({"apply", at("team.013")}).exit_code, 2);
  EXPECT_EQ(read_file(dir / "team.013"), original);
  // The five bytes in team.x13 are refused before an original is kept, and none of the refusals
  // above left the directory behind either.
  EXPECT_FALSE(fs::exists(dir / "originals"));
}

}  // namespace

namespace {

TEST(WholeGameCommands, EachHasItsHelp) {
  const std::string help = run_teams({"--help"}).out;
  for (const char* command : {"find", "copy", "swap", "apply", "restore", "status"}) {
    // The two leading blanks match the command's entry in the list, not the same word inside a
    // sentence.
    EXPECT_NE(help.find(std::string("  ") + command), std::string::npos) << command;
    const auto run = run_teams({command, "--help"});
    EXPECT_EQ(run.exit_code, 0) << command;
    EXPECT_NE(run.out.find(std::string("Usage: ")), std::string::npos) << run.out;
  }
  EXPECT_NE(run_teams({"import", "--help"}).out.find("--in-place"), std::string::npos);
  EXPECT_NE(run_teams({"export", "--help"}).out.find("--all"), std::string::npos);
}

}  // namespace
