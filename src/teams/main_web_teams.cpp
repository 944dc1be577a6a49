// pitchora-teams on the browser edition's page: the export and the import of the desktop
// program, run on the files the page copies into this module's /teams (the editor's
// files as they are). Each command writes what pitchora-teams would write there, and its
// messages (what the program prints on its standard error) are kept for the page. The
// build exports the three functions (src/teams/CMakeLists.txt).
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "teams/commands.h"

namespace {

// The files' directory, the page's copy of the editor's.
constexpr const char* teams_directory = "/teams";

std::string messages;

// Runs a command in the files' directory; its messages are kept for pitchora_teams_messages.
template <typename Command>
int run(Command command) {
  // The in-memory file system starts with a umask of 0777: a desktop's 022, so that what
  // the command writes can be read back.
  umask(022);
  std::error_code error;
  std::filesystem::create_directories(teams_directory, error);
  std::filesystem::current_path(teams_directory, error);
  std::ostringstream out, err;
  teams::Output output{out, err};
  const int code = command(output);
  messages = err.str();
  return code;
}

}  // namespace

// pitchora-teams export FILE [--format json] -o TARGET
extern "C" int pitchora_teams_export(const char* file, int json, const char* target) {
  return run([&](teams::Output& output) {
    teams::ExportOptions options;
    options.format = json ? teams::Format::json : teams::Format::csv_players;
    options.target = target;
    return teams::export_command(file, options, output);
  });
}

// pitchora-teams import FILE EDITS: the edited file under the editor's save name, the file
// it replaces kept as its .bak.
extern "C" int pitchora_teams_import(const char* file, const char* edits) {
  return run([&](teams::Output& output) { return teams::import_command(file, edits, teams::ImportOptions{}, output); });
}

// What the last command printed on its standard error, a message a line.
extern "C" const char* pitchora_teams_messages() { return messages.c_str(); }
