// The atomic write's own rules: the temporary link of the old file never stays behind,
// writers of one target take turns, temporary files of killed writers are cleared, and on a
// file system without hard links the old file is moved and put back when the save fails.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "fixtures.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"

namespace {

namespace fs = std::filesystem;
using teamdata_test::as_bytes;
using teamdata_test::directory_listing;
using teamdata_test::InScratchDirectory;

// A .bak that is already a hard link of NAME (one made by hand, or restored so) makes the
// rename of the old file's link a no-op; the link must still go.
TEST(AtomicWrite, LeavesNoTemporaryLinkWhenTheBakIsALinkOfTheTarget) {
  const InScratchDirectory dir;
  test_support::write_file("team.x00", "old");
  fs::create_hard_link("team.x00", "team.x00.bak");
  for (const char* text : {"first", "second"}) {
    ASSERT_EQ(teamdata::write_file_atomically("team.x00", as_bytes(text)), "");
    EXPECT_EQ(directory_listing(dir.path()), (std::vector<std::string>{"team.x00", "team.x00.bak"}));
    EXPECT_EQ(test_support::read_file("team.x00"), text);
  }
  EXPECT_EQ(test_support::read_file("team.x00.bak"), "first");
}

// Each round starts from an old file and runs two writers at once, as two processes; both
// results must be found afterwards, one as NAME and the other as NAME.bak.
TEST(AtomicWrite, TwoWritersOfOneTargetAtOnceLeaveBothResults) {
  const InScratchDirectory dir;
  int lost = 0;
  for (int round = 0; round < 150; ++round) {
    test_support::write_file("team.x00", "old");
    const std::string a = "A" + std::to_string(round), b = "B" + std::to_string(round);
    std::vector<pid_t> writers;
    for (const std::string& text : {a, b}) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) _exit(teamdata::write_file_atomically("team.x00", as_bytes(text)).empty() ? 0 : 1);
      writers.push_back(pid);
    }
    for (pid_t pid : writers) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::set<std::string> found = {test_support::read_file("team.x00"), test_support::read_file("team.x00.bak")};
    if (found != std::set<std::string>{a, b}) ++lost;
    ASSERT_EQ(directory_listing(dir.path()), (std::vector<std::string>{"team.x00", "team.x00.bak"}));
  }
  EXPECT_EQ(lost, 0) << "rounds of 150 with a result in neither file";
}

// A pid that surely no longer runs: a child's, after it has been waited for.
pid_t finished_pid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

TEST(AtomicWrite, ASuccessfulSaveRemovesTemporaryFilesOfWritersThatNoLongerRun) {
  const InScratchDirectory dir;
  const std::string dead = ".pitchora-save-" + std::to_string(finished_pid()) + "-k1ll3d";
  const std::string alive = ".pitchora-save-" + std::to_string(getppid()) + "-runs00";
  for (const std::string& name : {dead, dead + ".bak", alive, alive + ".bak", std::string(".pitchora-save-x-1")})
    test_support::write_file(name, "left");
  // A failed save (its .bak cannot be made over a directory) clears nothing.
  test_support::write_file("team.x00", "old");
  fs::create_directory("team.x00.bak");
  EXPECT_NE(teamdata::write_file_atomically("team.x00", as_bytes("new")), "");
  EXPECT_TRUE(fs::exists(dead));
  fs::remove("team.x00.bak");

  ASSERT_EQ(teamdata::write_file_atomically("team.x00", as_bytes("new")), "");
  EXPECT_EQ(directory_listing(dir.path()),
            (std::vector<std::string>{alive, alive + ".bak", ".pitchora-save-x-1", "team.x00", "team.x00.bak"}));
}

// The replace that fails, as a full disk would: a part of its source's name, and its target.
std::string failing_from, failing_to;

// The system's primitives on a file system without hard links, and with that replace failing.
teamdata::FilePrimitives without_links(const std::string& from, const std::string& to) {
  failing_from = from;
  failing_to = to;
  teamdata::FilePrimitives files = teamdata::system_files();
  files.link = [](const std::string&, const std::string&) { return teamdata::SystemError{EPERM}; };
  files.replace = [](const std::string& from_name, const std::string& to_name) {
    const bool fails = to_name == failing_to && from_name.find(failing_from) != std::string::npos;
    return fails ? teamdata::SystemError{ENOSPC} : teamdata::system_files().replace(from_name, to_name);
  };
  return files;
}

TEST(AtomicWrite, WithoutHardLinksTheOldFileIsMovedAndPutBackWhenTheSaveFails) {
  struct Case {
    const char* what;
    const char* older_bak;  // the .bak before the save, or none
    const char* failing_from;  // the replace that fails: a part of its source, and its target
    const char* failing_to;
    std::string error;  // "" for a save that succeeds
  };
  const std::string no_space = std::strerror(ENOSPC);
  const Case cases[] = {
      {"saved, no .bak before", nullptr, "", "", ""},
      {"saved over an older .bak", "older", "", "", ""},
      {"rename of the new file fails", nullptr, ".pitchora-save-", "team.x00", no_space},
      {"rename of the new file fails, with an older .bak", "older", ".pitchora-save-", "team.x00", no_space},
      {"move of the old file fails, with an older .bak", "older", "team.x00", "team.x00.bak",
       teamdata::backup_failure_reason + no_space},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InScratchDirectory dir;
    test_support::write_file("team.x00", "old");
    if (c.older_bak) test_support::write_file("team.x00.bak", c.older_bak);
    const teamdata::FilePrimitives files = without_links(c.failing_from, c.failing_to);
    EXPECT_EQ(teamdata::write_file_atomically("team.x00", as_bytes("new"), files), c.error);
    const bool saved = c.error.empty();
    EXPECT_EQ(test_support::read_file("team.x00"), saved ? "new" : "old");
    const bool has_bak = saved || c.older_bak;
    if (has_bak) {
      EXPECT_EQ(test_support::read_file("team.x00.bak"), saved ? "old" : c.older_bak);
    }
    // No temporary file, no link and no older .bak set aside stays behind.
    std::vector<std::string> listing = {"team.x00"};
    if (has_bak) listing.push_back("team.x00.bak");
    EXPECT_EQ(directory_listing(dir.path()), listing);
  }
}

}  // namespace
