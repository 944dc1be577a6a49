// The commands: each loads what it needs, does its one job and reports in the words of
// the export.
#include "teams/commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "common/cp437.h"
#include "common/text_cells.h"
#include "teamdata/filenames.h"
#include "teamdata/os_files.h"
#include "teamdata/prices.h"
#include "teamdata/sheet.h"
#include "teamdata/teamfile.h"
#include "teams/check.h"
#include "teams/columns.h"
#include "teams/diff.h"
#include "teams/edits_file.h"
#include "teams/import.h"
#include "teams/places.h"

namespace teams {

namespace {

// The returned 2 is the exit code for an error, so a command can report and leave in one
// statement.
int fail(Output& output, const std::string& file, const std::string& what) {
  output.err << "pitchora-teams: " << file << ": " << what << "\n";
  return 2;
}

// An empty result means the message is already on err, so a caller just returns 2 and adds no
// words of its own.
std::optional<Team> load(const std::string& file, Output& output) {
  LoadedTeam loaded = load_team(file);
  if (!loaded.error.empty()) {
    fail(output, file, loaded.error);
    return std::nullopt;
  }
  // The team is a member of loaded, so without the move its bytes would be copied into the
  // optional.
  return std::move(loaded.team);
}

// Three decimals, so 1.5 becomes "1.500". The size passed to snprintf cuts an enormous value short
// instead of writing past the buffer.
std::string millions(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

// A pipe gets the rows without the header. On a terminal two passes are needed: the widths must be
// known from the header and all rows before the first line is printed.
void print_table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows, Output& output) {
  if (!output.terminal) {
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) output.out << (i ? "\t" : "") << row[i];
      output.out << "\n";
    }
    return;
  }
  std::vector<std::size_t> widths(header.size());
  const auto width = [](const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), that is, the
    // characters: "é" is the bytes C3 A9 and counts as 1. Padding by size() would shift the
    // columns after an accented name.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  };
  for (std::size_t i = 0; i < header.size(); ++i) widths[i] = width(header[i]);
  // widths has one entry per header cell, so a row must not have more cells than the header.
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], width(row[i]));
  const auto print_row = [&](const std::vector<std::string>& row) {
    std::string line;
    // The width is the largest of its column, so the subtraction cannot go below zero. In a column
    // 9 wide, "abc" gets 9 - 3 + 2 = 8 spaces; the padding behind the last cell is stripped again
    // below.
    for (std::size_t i = 0; i < row.size(); ++i) line += row[i] + std::string(widths[i] - width(row[i]) + 2, ' ');
    while (!line.empty() && line.back() == ' ') line.pop_back();
    output.out << line << "\n";
  };
  print_row(header);
  for (const auto& row : rows) print_row(row);
}

// Why writing target would lose the file source was read from: target is that file, or its
// .bak, which the write replaces, is. "" when it would not. A file written straight is a
// device or a descriptor, not a file of the directory.
std::string overwrites_source(const std::string& target, const Team& source) {
  // Identities are compared, not path texts, so the target may be spelled differently from
  // source.path and still be refused.
  if (teamdata::identity_of_entry(target) == source.identity) return "is " + source.path + " itself";
  // Reading team.bak and writing to team is the case caught here: the new backup would take the
  // place of the file just read.
  if (teamdata::identity_of_entry(target + ".bak") == source.identity) return "its .bak is " + source.path;
  return "";
}

namespace {

// Bytes to standard output, told apart from a failure to write them.
int write_standard_output(const std::string& text, Output& output) {
  output.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The flush comes before the test of the stream, because a full disk or a closed pipe may show
  // up only when the buffered bytes go out.
  output.out.flush();
  return output.out ? 0 : fail(output, "<stdout>", "cannot be written");
}

}  // namespace

// Writes the output of a command made from source to the target given with -o: "-" is
// standard output; a device, a FIFO or a descriptor is written straight; anything else all
// or nothing, with a .bak, never over source. A save name (given is false) is always
// written all or nothing, as the editor writes it.
int write_output(const std::string& target, bool given, const Team& source, const std::string& bytes, Output& output) {
  // given matters here: a save name that happened to be "-" must become a file, not standard
  // output.
  if (given && target == "-") return write_standard_output(bytes, output);
  const std::vector<unsigned char> data(bytes.begin(), bytes.end());
  // A target written straight gets no .bak and is not replaced, so this branch comes before the
  // comparison with source.
  if (given && teamdata::is_written_straight(target)) {
    const std::string error = teamdata::write_straight(target, data);
    return error.empty() ? 0 : fail(output, target, error);
  }
  // The refusal has to come before the atomic write, which would already have moved the backup.
  if (const std::string refusal = overwrites_source(target, source); !refusal.empty()) return fail(output, target, refusal);
  const std::string error = teamdata::write_file_atomically(target, data);
  return error.empty() ? 0 : fail(output, target, error);
}

// The order of the cells must match the header in list_command. The result of find_column is used
// without a test, so "division" and "formation" must stay names of club columns.
std::vector<std::string> club_line(const Team& team, int k) {
  const teamdata::club_info club = club_at(team, k);
  return {std::to_string(k), name_text(club.naam), value_text(*find_column(Owner::club, "division"), club, -1),
          name_text(club.trainer), value_text(*find_column(Owner::club, "formation"), club, -1),
          std::to_string(teamdata::club_points(club)), millions(teamdata::club_price(club))};
}

int list_command(const std::string& file, Output& output) {
  const std::optional<Team> team = load(file, output);
  if (!team) return 2;
  std::vector<std::vector<std::string>> rows;
  for (int k = 0; k < team->records; ++k) rows.push_back(club_line(*team, k));
  print_table({"club", "name", "division", "coach", "formation", "points", "price"}, rows, output);
  return 0;
}

int show_command(const std::string& file, const std::string& club, Output& output) {
  const std::optional<Team> team = load(file, output);
  if (!team) return 2;
  const std::optional<int> k = find_club(*team, club);
  // Without this case an empty file would be reported with the range "clubs 0..-1".
  if (!k && team->records == 0) return fail(output, file, "no club \"" + club + "\" (the file has no clubs)");
  if (!k) return fail(output, file, "no club \"" + club + "\" (clubs 0.." + std::to_string(team->records - 1) + " or a name)");
  const teamdata::club_info record = club_at(*team, *k);
  output.out << common::text_utf8(teamdata::sheet_cells(record, teamdata::club_price(record), teamdata::club_points(record)));
  return 0;
}

int export_command(const std::string& file, Format format, const std::optional<std::string>& target, Output& output) {
  ExportOptions options;
  options.format = format;
  options.target = target;
  return export_command(file, options, output);
}

// The whole output is built and encoded in memory before write_output is called, so a failure up
// to there leaves the target untouched.
int export_command(const std::string& file, const ExportOptions& options, Output& output) {
  const std::optional<Team> team = load(file, output);
  if (!team) return 2;
  // Only the last part of the path is tested, so a directory whose name is not UTF-8 does not stop
  // a JSON export.
  if (options.format == Format::json && !dialect::valid_utf8(base_name(file)))
    return fail(output, file, "the file name is not UTF-8, which the JSON's \"file\" cannot hold; rename the file or export CSV");
  // export_team's text is taken as UTF-8 and converted here in one step to the encoding asked for.
  const dialect::Encoded encoded = dialect::from_utf8(export_team(*team, options.format, options.style), options.encoding, options.bom);
  if (!encoded.error.empty()) return fail(output, file, encoded.error);
  return write_output(options.target.value_or("-"), true, *team, encoded.bytes, output);
}

namespace {

constexpr const char* no_save_name = "the name is longer than the editor's 12 characters, so it has no save name; give -o OUT";

// The target when the file found for the save name name is on_disk, the identity of its
// entry given when it is known. Only a file found there can be the file itself: a name that
// stands for no regular file is not looked up.
Target found_target(const Team& team, const std::optional<std::string>& on_disk, const std::string& name,
                    const std::optional<teamdata::FileIdentity>& known = std::nullopt) {
  // Nothing on disk has the name, so it is used as made; entry stays empty and looked_at false.
  if (!on_disk) return {name, ""};
  // import_targets may pass an identity it got with the directory listing, which saves a second
  // lookup; import_target passes none.
  const std::optional<teamdata::FileIdentity> entry = known ? known : teamdata::identity_of_entry(*on_disk);
  // The name is left empty along with the error, so callers must test error before they use name.
  if (entry == team.identity) return {"", "the save name " + *on_disk + " is the file itself; give -o OUT"};
  // The spelling found on disk is returned, so that the write replaces that file instead of adding
  // a second one that differs only in case.
  return {*on_disk, "", entry, true};
}

}  // namespace

Target import_target(const Team& team) {
  const std::string& file = team.path;
  const std::string base = base_name(file);
  // The limit is inclusive and counts bytes: a base name of 12 passes, one of 13 has no save name.
  if (base.size() > 12) return {"", no_save_name};
  // The part in front of the base name is kept with its separator: for "dir/abc.x", 9 - 5 = 4
  // characters, "dir/". A bare file name gives an empty prefix.
  const std::string name = file.substr(0, file.size() - base.size()) + teamdata::save_name(base);
  return found_target(team, teamdata::find_file_nocase(name), name);
}

// The result has one target per team, in the order of teams. Files directly in directory are
// gathered and looked up together; the others go through import_target one by one.
std::vector<Target> import_targets(const std::string& directory, const std::vector<const Team*>& teams) {
  std::vector<Target> targets(teams.size());
  std::vector<std::size_t> listed;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const std::string& file = teams[i]->path;
    const std::string base = base_name(file);
    if (base.size() > 12) {
      targets[i] = {"", no_save_name};
    } else if (file.size() == directory.size() + base.size() && file.starts_with(directory)) {
      // listed[n] is the index of the team that names[n] belongs to; the two must grow together,
      // as the last loop uses them to put each answer in its place.
      listed.push_back(i);
      names.push_back(teamdata::save_name(base));
    } else {
      targets[i] = import_target(*teams[i]);
    }
  }
  std::vector<std::optional<teamdata::FileIdentity>> entries;
  // found and entries are indexed like names, not like teams.
  const std::vector<std::optional<std::string>> found = teamdata::find_files_nocase(directory, names, &entries);
  for (std::size_t n = 0; n < listed.size(); ++n)
    targets[listed[n]] = found_target(*teams[listed[n]], found[n], directory + names[n], entries[n]);
  return targets;
}

int import_command(const std::string& file, const std::string& edits, const ImportOptions& options, Output& output) {
  const std::optional<Team> team = load(file, output);
  if (!team) return 2;
  const EditsText text = read_edits(edits);
  if (!text.error.empty()) return fail(output, edits_place(edits), text.error);
  const ImportResult result = import_edits(*team, text.text(), edits_place(edits), options.rules);
  // All errors are printed before giving up, so the user can mend the edits in one go; a single
  // error keeps everything from being written.
  for (const std::string& error : result.errors) output.err << "pitchora-teams: " << error << "\n";
  if (!result.errors.empty()) return 2;
  if (options.dry_run) {
    // The edited bytes are wrapped in a Team with the path, record count and identity of the
    // original, so that differences can compare the two without a file being written.
    const Team edited{team->path, result.bytes, team->records, team->identity};
    const std::vector<std::string> lines = differences(*team, edited);
    for (const std::string& line : lines) output.out << line << "\n";
    // Without exit_code a dry run returns 0 even when it lists changes.
    return options.exit_code && !lines.empty() ? 1 : 0;
  }
  // A target given with -o skips the search for a save name, so a base name that is too long is no
  // obstacle then.
  const Target target = options.target ? Target{*options.target, ""} : import_target(*team);
  if (!target.error.empty()) return fail(output, file, target.error);
  const bool given = options.target.has_value();
  const int code = write_output(target.name, given, *team, std::string(result.bytes.begin(), result.bytes.end()), output);
  // The name printed may differ in case from the source's, since it can be the one found on disk.
  if (code == 0 && !(given && target.name == "-")) output.err << "Saved as " << target.name << "\n";
  return code;
}

int diff_command(const std::string& a, const std::string& b, Output& output) { return diff_command(a, b, false, output); }

int diff_command(const std::string& a, const std::string& b, bool fields_only, Output& output) {
  const std::optional<Team> team_a = load(a, output);
  if (!team_a) return 2;
  // The second file is read only after the first has loaded, so two bad files give one message,
  // about the first.
  const std::optional<Team> team_b = load(b, output);
  if (!team_b) return 2;
  const std::vector<std::string> lines = differences(*team_a, *team_b, fields_only);
  for (const std::string& line : lines) output.out << line << "\n";
  return lines.empty() ? 0 : 1;
}

int check_command(const std::vector<std::string>& files, Output& output) { return check_command(files, false, output); }

int check_command(const std::vector<std::string>& files, bool quiet, Output& output) {
  int code = 0;
  for (const std::string& file : files) {
    // load_team is called directly, not through load: a file that does not load is a finding here,
    // printed on out with exit code 1, and the loop goes on to the next file.
    const LoadedTeam loaded = load_team(file);
    const std::vector<std::string> problems = loaded.error.empty() ? check_problems(loaded.team) : std::vector{loaded.error};
    for (const std::string& problem : problems)
      if (!quiet) output.out << file << ": " << problem << "\n";
    // quiet affects the printing alone; once set, the code stays 1 whatever the later files give.
    if (!problems.empty()) code = 1;
  }
  return code;
}

}  // namespace teams
