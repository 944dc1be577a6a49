// The commands of pitchora-teams, each writing its output to out and its faults to err as
// "pitchora-teams: FILE: what went wrong", and returning the exit code.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "teams/dialect.h"
#include "teams/export.h"
#include "teams/import.h"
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

// A target of "-" (or none) is standard output. A device, a FIFO or a descriptor
// (/dev/fd/N) is written straight; any other target all or nothing (write_file_atomically),
// and never when it, or its .bak, is the file read: "OUT: is FILE itself", "OUT: its .bak
// is FILE". The same holds for the import's -o.
struct ExportOptions {
  Format format = Format::csv_players;
  std::optional<std::string> target;  // else standard output
  ExportStyle style;
  dialect::Encoding encoding = dialect::Encoding::utf8;
  bool bom = false;  // a byte order mark in front of UTF-8, for Excel
};
int export_command(const std::string& file, const ExportOptions& options, Output& output);

struct ImportOptions {
  std::optional<std::string> target;  // else the editor's save name
  bool dry_run = false;
  bool exit_code = false;  // with dry_run: 1 when there are changes
  EditRules rules;
};
// "Saved as TARGET" goes to err after a write to a file (not after -o -).
int import_command(const std::string& file, const std::string& edits, const ImportOptions& options, Output& output);
// 0 equal, 1 different, 2 error; fields_only leaves out the bytes the records do not hold.
int diff_command(const std::string& a, const std::string& b, Output& output);
int diff_command(const std::string& a, const std::string& b, bool fields_only, Output& output);
// A line "FILE: problem" on out for each file that does not load and each problem of one
// that does (see check_problems); 0 when there is none, 1 otherwise. quiet prints nothing.
int check_command(const std::vector<std::string>& files, Output& output);
int check_command(const std::vector<std::string>& files, bool quiet, Output& output);

// Where import writes when no -o is given: the editor's save name next to the file, an
// existing file of that name in other case taken as it is; error when there is none or it
// is the file read.
struct Target {
  Target() = default;
  Target(std::string to, std::string why, std::optional<teamdata::FileIdentity> found = {}, bool looked = false)
      : name(std::move(to)), error(std::move(why)), entry(found), looked_at(looked) {}
  std::string name;
  std::string error;
  // What the entry found under the save name is (looked_at: it was looked at, as a name found
  // on disk is), for telling it from the files read.
  std::optional<teamdata::FileIdentity> entry;
  bool looked_at = false;
};
Target import_target(const Team& team);
// import_target of each of teams, with the directory (its path with the separator behind
// it) that holds their files read once for all of them.
std::vector<Target> import_targets(const std::string& directory, const std::vector<const Team*>& teams);

// Why writing target would lose the file source was read from: target is that file, or its
// .bak, which the write replaces, is. "" when it would not.
std::string overwrites_source(const std::string& target, const Team& source);
// Writes bytes made from source to target: given (by -o), "-" is standard output and a
// device, a FIFO or a descriptor is written straight; anything else all or nothing, with a
// .bak, never over source. 0, or 2 after the message.
int write_output(const std::string& target, bool given, const Team& source, const std::string& bytes, Output& output);

}  // namespace teams
