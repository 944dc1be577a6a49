// The commands of pitchora-teams, each writing its output to out and its faults to err as
// "pitchora-teams: FILE: what went wrong", and returning the exit code.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "teams/export.h"
#include "teams/team.h"

namespace teams {

struct Output {
  std::ostream& out;
  std::ostream& err;
  bool terminal = false;  // out is a terminal: a readable table instead of the data alone
};

// Rows of cells: tab-separated for a pipe, aligned under the header for a terminal.
void print_table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows, Output& output);

// list's cells of club record k: index, name, division, coach, formation, points, price.
std::vector<std::string> club_line(const Team& team, int k);

int list_command(const std::string& file, Output& output);
int show_command(const std::string& file, const std::string& club, Output& output);
int export_command(const std::string& file, Format format, const std::optional<std::string>& target, Output& output);

struct ImportOptions {
  std::optional<std::string> target;  // else the editor's save name
  bool dry_run = false;
  bool reprice = false;
};
int import_command(const std::string& file, const std::string& edits, const ImportOptions& options, Output& output);
// 0 equal, 1 different, 2 error.
int diff_command(const std::string& a, const std::string& b, Output& output);
// 0 when every file loads, 1 when one does not (a line for each).
int check_command(const std::vector<std::string>& files, Output& output);

// Where import writes when no -o is given: the editor's save name next to the file, an
// existing file of that name in other case taken as it is; error when there is none.
struct Target {
  std::string name;
  std::string error;
};
Target import_target(const std::string& file);

}  // namespace teams
