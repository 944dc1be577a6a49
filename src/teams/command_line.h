// The command table of pitchora-teams: every command with its options, built on CLI11,
// from which the program parses its arguments and the shell completions are made.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "teams/commands.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace teams {

// The words an option's value or a positional argument may take, by option, for
// completion; the option's own check accepts exactly these.
using Choices = std::map<const CLI::Option*, std::vector<std::string>>;

// Parses the arguments and runs the command; returns the exit code (2 for a usage error,
// after the message on output.err).
int run_command_line(int argc, const char* const* argv, Output& output);

}  // namespace teams
