// Writing several files as one: all are written with their .bak, or none is changed, and
// no temporary file is left in either case.
#include "teamdata/write_set.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/replay.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

std::vector<unsigned char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

TEST(WriteSet, WritesEveryFileKeepingEachOldOne) {
  test_support::TempDir dir;
  write_file(dir / "a", "old a");
  ASSERT_EQ(teamdata::write_files_atomically({{(dir / "a").string(), bytes("new a")}, {(dir / "b").string(), bytes("new b")}}), "");
  EXPECT_EQ(read_file(dir / "a"), "new a");
  EXPECT_EQ(read_file(dir / "a.bak"), "old a");
  EXPECT_EQ(read_file(dir / "b"), "new b");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"a", "a.bak", "b"}));
}

// The second file fails before any rename (no directory for it), or at its rename (a
// directory stands under its name), after the first was renamed into place.
TEST(WriteSet, AFailureAnywhereLeavesEveryFileAsItWas) {
  for (const bool at_rename : {false, true}) {
    test_support::TempDir dir;
    write_file(dir / "a", "old a");
    write_file(dir / "a.bak", "older a");
    write_file(dir / "c", "old c");
    const fs::path second = at_rename ? dir / "b" : dir / "missing" / "b";
    if (at_rename) fs::create_directory(second);
    const std::string error = teamdata::write_files_atomically(
        {{(dir / "a").string(), bytes("new a")}, {(dir / "c").string(), bytes("new c")}, {second.string(), bytes("new b")}});
    EXPECT_EQ(error.rfind(second.string() + ": ", 0), 0u) << error;
    EXPECT_EQ(read_file(dir / "a"), "old a") << at_rename;
    EXPECT_EQ(read_file(dir / "c"), "old c") << at_rename;
    for (const std::string& name : names(dir.path())) EXPECT_EQ(name.find(".pitchora-save"), std::string::npos) << name;
    // Before any rename the older .bak is untouched; a rename taken back spends it.
    EXPECT_EQ(fs::exists(dir / "a.bak"), !at_rename);
  }
}

// A file new to its directory, renamed into place before a later rename fails, is removed
// again rather than left behind or replaced by a .bak that was never its.
TEST(WriteSet, AFileNewToItsDirectoryGoesAgainWhenALaterRenameFails) {
  test_support::TempDir dir;
  write_file(dir / "n.bak", "stale");
  fs::create_directory(dir / "b");
  const std::string error =
      teamdata::write_files_atomically({{(dir / "n").string(), bytes("new n")}, {(dir / "b").string(), bytes("new b")}});
  EXPECT_EQ(error.rfind((dir / "b").string() + ": ", 0), 0u) << error;
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"b", "n.bak"}));
  EXPECT_EQ(read_file(dir / "n.bak"), "stale");
}

// The files' directory is taken once however the names spell it (a second turn of one
// directory would wait for the first for ever; the alarm ends the test then).
TEST(WriteSet, OneDirectorySpeltThreeWaysIsTakenOnce) {
  test_support::TempDir dir;
  fs::create_directory(dir / "sub");
  fs::create_directory_symlink(dir.path(), dir / "sub" / "link");
  alarm(20);
  const std::string error = teamdata::write_files_atomically({{(dir / "a").string(), bytes("new a")},
                                                               {(dir / "." / "b").string(), bytes("new b")},
                                                               {(dir / "sub" / "link" / "c").string(), bytes("new c")}});
  alarm(0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(read_file(dir / "a") + read_file(dir / "b") + read_file(dir / "c"), "new anew bnew c");
}

// Temporaries of killed writers are cleared in every directory of the set, once it is
// written; a running writer's stay.
TEST(WriteSet, ClearsTheTemporariesOfKilledWritersInEachDirectory) {
  test_support::TempDir dir;
  fs::create_directory(dir / "sub");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string dead = ".pitchora-save-" + std::to_string(child) + "-k1ll3d";
  const std::string alive = ".pitchora-save-" + std::to_string(getppid()) + "-runs00";
  for (const fs::path& folder : {dir.path(), dir / "sub"}) {
    write_file(folder / dead, "half");
    write_file(folder / alive, "half");
  }
  ASSERT_EQ(teamdata::write_files_atomically({{(dir / "a").string(), bytes("new a")},
                                              {(dir / "b").string(), bytes("new b")},
                                              {(dir / "sub" / "c").string(), bytes("new c")}}),
            "");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{alive, alive, "a", "b", "c", "sub"}));
}

}  // namespace
