// pitchora-edit's command line: what each form asks for, and what it does before the window.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/version.h"
#include "support/replay.h"

namespace shell {
namespace {

using Action = EditCommand::Action;
using test_support::TempDir;
using test_support::write_file;

// Puts the program's name in front, as main would receive it. The list has no closing null
// pointer, so the parser must stop at the count. The vector is a copy, so the caller's list stays
// as it was.
EditCommand parse(std::vector<const char*> args) {
  args.insert(args.begin(), "pitchora-edit");
  return parse_edit_command(static_cast<int>(args.size()), args.data());
}

// The problem is compared only for usage errors, and the directory only for the other actions.
struct ParseCase {
  std::vector<const char*> args;
  Action action;
  const char* directory;  // nullptr: none
  const char* problem;
};

TEST(CommandLine, Forms) {
  // Help wins over version in either order, and a directory beside it is still recorded. A lone
  // "-" is a directory, and after "--" so is a name that begins with a dash.
  const ParseCase cases[] = {
      {{}, Action::run, nullptr, ""},
      {{"games/pitchora"}, Action::run, "games/pitchora", ""},
      {{"--", "-odd name"}, Action::run, "-odd name", ""},
      {{"-"}, Action::run, "-", ""},
      {{"--help"}, Action::help, nullptr, ""},
      {{"-h", "dir"}, Action::help, "dir", ""},
      {{"--version"}, Action::version, nullptr, ""},
      {{"--version", "--help"}, Action::help, nullptr, ""},
      {{"--help", "--version"}, Action::help, nullptr, ""},
      {{"--fullscreen"}, Action::usage_error, nullptr, "unknown option --fullscreen"},
      {{"dir", "-x"}, Action::usage_error, nullptr, "unknown option -x"},
      {{"one", "two"}, Action::usage_error, nullptr, "more than one directory: one and two"},
  };
  for (const ParseCase& c : cases) {
    EditCommand command = parse(c.args);
    std::string where = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(command.action, c.action) << where;
    if (c.action == Action::usage_error) {
      EXPECT_EQ(command.problem, c.problem) << where;
    } else {
      // An absent directory and a nullptr in the table both turn into "(none)", so one comparison
      // covers both cases.
      EXPECT_EQ(command.directory.value_or("(none)"), c.directory ? c.directory : "(none)") << where;
    }
  }
}

// What settle saw of one run. An empty code means that the program should go on and open its
// window; a value is the exit code to end with.
struct Settled {
  std::optional<int> code;
  std::string out, err;
  std::filesystem::path directory;  // where the program stands afterwards
};

Settled settle(std::vector<const char*> args) {
  // The call may change the working directory of the whole test process. It is noted here and put
  // back at the end, after the result has been read, so later tests start from the same place.
  std::filesystem::path before = std::filesystem::current_path();
  args.insert(args.begin(), "pitchora-edit");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Settled s;
  s.code = settle_edit_command(static_cast<int>(args.size()), args.data());
  s.out = testing::internal::GetCapturedStdout();
  s.err = testing::internal::GetCapturedStderr();
  s.directory = std::filesystem::current_path();
  std::filesystem::current_path(before);
  return s;
}

TEST(CommandLine, StartsInTheDirectoryNamed) {
  TempDir dir;
  Settled s = settle({dir.path().c_str()});
  EXPECT_FALSE(s.code.has_value());
  EXPECT_EQ(s.directory, dir.path());
  EXPECT_EQ(s.out + s.err, "");

  Settled none = settle({});
  EXPECT_FALSE(none.code.has_value());
  // settle has already gone back, so this is the directory the call began in: without an argument
  // the program stays where it is.
  EXPECT_EQ(none.directory, std::filesystem::current_path());
}

TEST(CommandLine, HelpAndVersionOnStandardOutput) {
  Settled help = settle({"--help"});
  EXPECT_EQ(help.code, 0);
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the usage line; more help may follow.
  EXPECT_EQ(help.out.rfind("usage: pitchora-edit [DIR]\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  Settled version = settle({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "pitchora-edit " PITCHORA_VERSION "\n");
}

// Every mistake ends the program with 2 and a line on standard error naming it.
TEST(CommandLine, MistakesEndWithTwo) {
  TempDir dir;
  write_file(dir / "team.000", "x");
  // Kept as named strings because the table below holds only pointers into them.
  const std::string missing = (dir / "nowhere").string();
  const std::string file = (dir / "team.000").string();
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{"--fullscreen"}, "pitchora-edit: unknown option --fullscreen\nusage: pitchora-edit [DIR]"},
      {{missing.c_str()}, "pitchora-edit: " + missing + ": no such directory\n"},
      {{file.c_str()}, "pitchora-edit: " + file + ": not a directory\n"},
  };
  for (const auto& [args, expected] : cases) {
    Settled s = settle(args);
    EXPECT_EQ(s.code, exit_usage) << args[0];
    // Only the start is compared, since the usage text after an unknown option goes on beyond the
    // part given here.
    EXPECT_EQ(s.err.rfind(expected, 0), 0u) << s.err;
    EXPECT_EQ(s.out, "");
    // A failed call must leave the working directory alone, even when the path named exists but is
    // a file.
    EXPECT_EQ(s.directory, std::filesystem::current_path());
  }
}

}  // namespace
}  // namespace shell
