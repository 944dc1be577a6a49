/*
 * Turns the arguments into an EditCommand, then acts on it. settle_edit_command runs the parser
 * first and returns an exit code where the program ends, or nothing once the editor may start. A
 * given directory becomes the current one of the whole process, so relative file names used
 * afterwards resolve there.
 */
#include "shell/command_line.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/utf8_path.h"
#include "platform/terminal.h"
#include "common/version.h"
#include "teamdata/filenames.h"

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

// The folder the editor starts in for the argument dir. A team file dropped on the Windows
// program (Explorer passes its path) starts it in that file's folder.
std::string start_folder(const std::string& dir) {
  std::error_code error;
  // Where the flag is false the file system is not asked, and a file goes on to be refused as "not
  // a directory".
  if (!platform::file_argument_is_its_folder || !std::filesystem::is_regular_file(common::path_of(dir), error)) return dir;
  const std::string folder = dir.substr(0, teamdata::file_name_start(dir));
  // A bare file name has no folder part, so "." keeps the current directory.
  return folder.empty() ? "." : folder;
}

}  // namespace

EditCommand parse_edit_command(int argc, const char* const* argv) {
  EditCommand command;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (!options_end && arg == "--") {
      // From here on even "-x" or a second "--" is taken as a directory.
      options_end = true;
    } else if (!options_end && (arg == "-h" || arg == "--help")) {
      command.action = EditCommand::Action::help;
    } else if (!options_end && arg == "--version") {
      // Help wins over version in either order, though a wrong argument after them still returns a
      // usage error.
      if (command.action != EditCommand::Action::help) command.action = EditCommand::Action::version;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      return usage_error("unknown option " + std::string(arg));
    } else if (command.directory) {
      return usage_error("more than one directory: " + *command.directory + " and " + std::string(arg));
    } else {
      // A lone "-" also lands here, since an option needs more than one character.
      command.directory = std::string(arg);
    }
  }
  return command;
}

std::optional<int> settle_edit_command(int argc, const char* const* argv) {
  EditCommand command = parse_edit_command(argc, argv);
  switch (command.action) {
    case EditCommand::Action::help:
      platform::tell_user(usage_text, false);
      return 0;
    case EditCommand::Action::version:
      platform::tell_user(std::string("pitchora-edit ") + PITCHORA_VERSION + "\n", false);
      return 0;
    case EditCommand::Action::usage_error:
      platform::tell_user("pitchora-edit: " + command.problem + "\n" + usage_text, true);
      return exit_usage;
    case EditCommand::Action::run:
      break;
  }
  if (!command.directory) return std::nullopt;
  const std::string& dir = *command.directory;
  const std::filesystem::path path = common::path_of(start_folder(dir));
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    // Only the wording depends on this; both cases end with exit_usage, and the message shows the
    // argument as typed.
    const bool exists = std::filesystem::exists(path, error);
    platform::tell_user("pitchora-edit: " + dir + ": " + (exists ? "not a directory" : "no such directory") + "\n", true);
    return exit_usage;
  }
  // This can still fail for an existing directory, for instance one the user may not enter.
  std::filesystem::current_path(path, error);
  if (error) {
    platform::tell_user("pitchora-edit: " + dir + ": cannot change to it: " + error.message() + "\n", true);
    return exit_usage;
  }
  return std::nullopt;
}

}  // namespace shell
