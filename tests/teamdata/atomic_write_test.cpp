// The atomic write's own rules: the temporary link of the old file never stays behind,
// writers of one target take turns, and temporary files of killed writers are cleared.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fixtures.h"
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

}  // namespace
