#include "shell/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/version.h"

namespace shell {

namespace {

constexpr const char* usage_text =
    "usage: pitchora-edit [DIR]\n"
    "  Edits the team files of the game Pitchora in DIR (the current directory when none\n"
    "  is given), in a window driven by the keyboard.\n"
    "  --help     this text\n"
    "  --version  the version\n";

EditCommand usage_error(std::string problem) {
  EditCommand command;
  command.action = EditCommand::Action::usage_error;
  command.problem = std::move(problem);
  return command;
}

}  // namespace

EditCommand parse_edit_command(int argc, const char* const* argv) {
  EditCommand command;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && (arg == "-h" || arg == "--help")) {
      command.action = EditCommand::Action::help;
    } else if (!options_end && arg == "--version") {
      if (command.action != EditCommand::Action::help) command.action = EditCommand::Action::version;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      return usage_error("unknown option " + std::string(arg));
    } else if (command.directory) {
      return usage_error("more than one directory: " + *command.directory + " and " + std::string(arg));
    } else {
      command.directory = std::string(arg);
    }
  }
  return command;
}

std::optional<int> settle_edit_command(int argc, const char* const* argv) {
  EditCommand command = parse_edit_command(argc, argv);
  switch (command.action) {
    case EditCommand::Action::help:
      std::fputs(usage_text, stdout);
      return 0;
    case EditCommand::Action::version:
      std::printf("pitchora-edit %s\n", PITCHORA_VERSION);
      return 0;
    case EditCommand::Action::usage_error:
      std::fprintf(stderr, "pitchora-edit: %s\n%s", command.problem.c_str(), usage_text);
      return exit_usage;
    case EditCommand::Action::run:
      break;
  }
  if (!command.directory) return std::nullopt;
  const char* dir = command.directory->c_str();
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    const bool exists = std::filesystem::exists(dir, error);
    std::fprintf(stderr, "pitchora-edit: %s: %s\n", dir, exists ? "not a directory" : "no such directory");
    return exit_usage;
  }
  if (chdir(dir) != 0) {
    std::fprintf(stderr, "pitchora-edit: %s: cannot change to it: %s\n", dir, std::strerror(errno));
    return exit_usage;
  }
  return std::nullopt;
}

}  // namespace shell
