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

#include "display/codes.h"
#include "display/textsheet.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "teamdata/filenames.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"
#include "teams/columns.h"
#include "teams/diff.h"
#include "teams/import.h"
#include "teams/places.h"

namespace teams {

namespace {

int fail(Output& output, const std::string& file, const std::string& what) {
  output.err << "pitchora-teams: " << file << ": " << what << "\n";
  return 2;
}

std::optional<Team> load(const std::string& file, Output& output) {
  LoadedTeam loaded = load_team(file);
  if (!loaded.error.empty()) {
    fail(output, file, loaded.error);
    return std::nullopt;
  }
  return std::move(loaded.team);
}

std::string millions(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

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
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  };
  for (std::size_t i = 0; i < header.size(); ++i) widths[i] = width(header[i]);
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], width(row[i]));
  const auto print_row = [&](const std::vector<std::string>& row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) line += row[i] + std::string(widths[i] - width(row[i]) + 2, ' ');
    while (!line.empty() && line.back() == ' ') line.pop_back();
    output.out << line << "\n";
  };
  print_row(header);
  for (const auto& row : rows) print_row(row);
}

namespace {


bool read_text(const std::string& file, std::string& text) {
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    return !std::cin.bad();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

int write_output(const std::string& target, const std::vector<unsigned char>& bytes, Output& output) {
  const std::string error = teamdata::write_file_atomically(target, bytes);
  return error.empty() ? 0 : fail(output, target, error);
}

}  // namespace

std::vector<std::string> club_line(const Team& team, int k) {
  const teamdata::club_info club = club_at(team, k);
  return {std::to_string(k), name_text(club.naam), value_text(*find_column(Owner::club, "division"), club, -1),
          name_text(club.trainer), value_text(*find_column(Owner::club, "formation"), club, -1),
          std::to_string(team_points(club)), millions(team_price(club))};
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
  if (!k && team->records == 0) return fail(output, file, "no club \"" + club + "\" (the file has no clubs)");
  if (!k) return fail(output, file, "no club \"" + club + "\" (clubs 0.." + std::to_string(team->records - 1) + " or a name)");
  const teamdata::club_info record = club_at(*team, *k);
  platform::clrscr();
  display::write_sheet(record, team_price(record), team_points(record));
  output.out << platform::text_screen_utf8();
  return 0;
}

int export_command(const std::string& file, Format format, const std::optional<std::string>& target, Output& output) {
  const std::optional<Team> team = load(file, output);
  if (!team) return 2;
  const std::string text = export_team(*team, format);
  if (!target) {
    output.out << text;
    return 0;
  }
  return write_output(*target, std::vector<unsigned char>(text.begin(), text.end()), output);
}

Target import_target(const std::string& file) {
  const std::string base = base_name(file);
  if (base.size() > 12)
    return {"", "the name is longer than the editor's 12 characters, so it has no save name; give -o OUT"};
  const std::string name = file.substr(0, file.size() - base.size()) + teamdata::save_name(base);
  const std::optional<std::string> on_disk = teamdata::find_file_nocase(name);
  const std::string target = on_disk ? *on_disk : name;
  if (teamdata::same_file(target, file)) return {"", "the save name " + target + " is the file itself; give -o OUT"};
  return {target, ""};
}

int import_command(const std::string& file, const std::string& edits, const ImportOptions& options, Output& output) {
  const std::optional<Team> team = load(file, output);
  if (!team) return 2;
  std::string text;
  if (!read_text(edits, text)) return fail(output, edits, "cannot be read");
  const ImportResult result = import_edits(*team, text, edits, options.reprice);
  for (const std::string& error : result.errors) output.err << "pitchora-teams: " << error << "\n";
  if (!result.errors.empty()) return 2;
  if (options.dry_run) {
    const Team edited{team->path, result.bytes, team->records};
    for (const std::string& line : differences(*team, edited)) output.out << line << "\n";
    return 0;
  }
  const Target target = options.target ? Target{*options.target, ""} : import_target(file);
  if (!target.error.empty()) return fail(output, file, target.error);
  if (teamdata::same_file(target.name, file)) return fail(output, target.name, "is the file itself; the import never writes over it");
  const int code = write_output(target.name, result.bytes, output);
  if (code == 0 && output.terminal) output.out << "Saved as " << target.name << "\n";
  return code;
}

int diff_command(const std::string& a, const std::string& b, Output& output) {
  const std::optional<Team> team_a = load(a, output);
  if (!team_a) return 2;
  const std::optional<Team> team_b = load(b, output);
  if (!team_b) return 2;
  const std::vector<std::string> lines = differences(*team_a, *team_b);
  for (const std::string& line : lines) output.out << line << "\n";
  return lines.empty() ? 0 : 1;
}

int check_command(const std::vector<std::string>& files, Output& output) {
  int code = 0;
  for (const std::string& file : files) {
    const LoadedTeam loaded = load_team(file);
    if (loaded.error.empty()) continue;
    output.out << file << ": " << loaded.error << "\n";
    code = 1;
  }
  return code;
}

}  // namespace teams
