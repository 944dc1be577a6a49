// pitchora-edit's command line: `pitchora-edit [DIR]`, `--help`, `--version`. Everything
// it asks for is settled here, before any window opens.
#pragma once

#include <optional>
#include <string>

namespace shell {

constexpr int exit_usage = 2;

struct EditCommand {
  enum class Action { run, help, version, usage_error } action = Action::run;
  std::optional<std::string> directory;  // run: the directory to start in
  std::string problem;                   // usage_error: what was wrong
};

// Reads the arguments after the program name; never touches the file system.
EditCommand parse_edit_command(int argc, const char* const* argv);

// Acts on the command line: prints the help or version (exit 0) or the problem (exit 2),
// or changes to DIR (exit 2 when that fails). Returns the exit code when the program ends
// here, nothing when the editor is to start.
std::optional<int> settle_edit_command(int argc, const char* const* argv);

}  // namespace shell
