// The whole game at once: the team files of a directory listed, exported into one CSV or
// JSON, and edited from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "teams/commands.h"
#include "teams/export.h"
#include "teams/import.h"

namespace teams {

// The team files of directory the country menu knows (team.000 to team.085), as named on
// disk, in number order; with all, every other regular file in it that loads as well.
std::vector<std::string> menu_files(const std::string& directory, bool all = false);

// The menu_files of directory that load; each of the others is told on err and left out.
std::vector<Team> load_directory(const std::string& directory, bool all, Output& output);
// The same, each file given to use as it is read (and let go of after): what reads every
// file once needs no more than one in memory.
void for_each_team(const std::string& directory, bool all, Output& output, const std::function<void(Team&)>& use);

// Whether a command's FILE is a directory, which stands for the whole game in it.
bool is_world(const std::string& path);

// list: one FILE as list_command has it, else list_many_command.
int list_files(const std::vector<std::string>& arguments, Output& output);
// list FILE|DIR...: one line a club, its file first and the England half last.
int list_many_command(const std::vector<std::string>& arguments, Output& output);

struct WorldOptions {
  bool all = false;      // export: every file that loads, not only the menu's
  bool dry_run = false;  // import
  EditRules rules;        // import: as each file's import has them
  bool in_place = false;  // import: then apply each file written
};
int export_world_command(const std::string& directory, const ExportOptions& exporting, const WorldOptions& options,
                         Output& output);
// Every file an EDITS row changes is checked, then all are written, each to its save name.
int import_world_command(const std::string& directory, const std::string& edits, const WorldOptions& options,
                         Output& output);

}  // namespace teams
