// The world commands. The world CSV is the export of each file with a first column `file`
// (its name in the directory); its import cuts the CSV into one CSV a file (the header and
// that file's rows, the file column taken off), each line knowing its line in the world CSV,
// so that the import's LINE:COLUMN of a fault is told as the world CSV's.
//
// Sections: [files] the team files of a directory; [list]; [export]; [import].
#include "teams/world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "common/utf8_path.h"
#include "teamdata/filenames.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"
#include "teamdata/write_set.h"
#include "teams/csv.h"
#include "teams/dialect.h"
#include "teams/diff.h"
#include "teams/edits_file.h"
#include "teams/export.h"
#include "teams/game.h"
#include "teams/import.h"
#include "teams/places.h"

namespace teams {

namespace {

constexpr int menu_entries = 86;

int fail(Output& output, const std::string& where, const std::string& what) {
  output.err << "pitchora-teams: " << where << ": " << what << "\n";
  return 2;
}

// The prefix that puts a name into directory: none for the current one.
std::string prefix_of(const std::string& directory) {
  if (directory.empty() || directory == "." || directory == "./") return "";
  return teamdata::file_name_start(directory) == directory.size() ? directory : directory + "/";
}

bool is_directory(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(common::path_of(path), ignored);
}

}  // namespace

// ---- [files] ----------------------------------------------------------------------------

std::vector<std::string> menu_files(const std::string& directory, bool all) {
  const std::string prefix = prefix_of(directory);
  std::vector<std::string> files;
  static const std::vector<std::string> names = [] {
    std::vector<std::string> menu;
    for (int n = 0; n < menu_entries; ++n) menu.push_back(std::string(n < 10 ? "team.00" : "team.0") + std::to_string(n));
    return menu;
  }();
  for (std::optional<std::string>& found : teamdata::find_files_nocase(prefix, names))
    if (found) files.push_back(std::move(*found));
  if (!all) return files;
  std::vector<std::string> others;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(common::path_of(directory.empty() ? "." : directory), error)) {
    std::error_code ignored;
    if (!entry.is_regular_file(ignored)) continue;
    const std::string path = prefix + common::utf8_of(entry.path().filename());
    if (std::find(files.begin(), files.end(), path) != files.end()) continue;
    if (load_team(path).error.empty()) others.push_back(path);
  }
  std::sort(others.begin(), others.end());
  files.insert(files.end(), others.begin(), others.end());
  return files;
}

std::vector<Team> load_directory(const std::string& directory, bool all, Output& output) {
  std::vector<Team> teams;
  for_each_team(directory, all, output, [&](Team& team) { teams.push_back(std::move(team)); });
  return teams;
}

void for_each_team(const std::string& directory, bool all, Output& output, const std::function<void(Team&)>& use) {
  for (const std::string& file : menu_files(directory, all)) {
    LoadedTeam loaded = load_team(file);
    if (loaded.error.empty()) use(loaded.team);
    else output.err << "pitchora-teams: " << file << ": " << loaded.error << "; left out\n";
  }
}

bool is_world(const std::string& path) { return is_directory(path); }

// ---- [list] -----------------------------------------------------------------------------

int list_files(const std::vector<std::string>& arguments, Output& output) {
  if (arguments.size() == 1 && !is_directory(arguments.front())) return list_command(arguments.front(), output);
  return list_many_command(arguments, output);
}

int list_many_command(const std::vector<std::string>& arguments, Output& output) {
  int code = 0;
  std::vector<std::vector<std::string>> rows;
  const auto add = [&](const Team& team) {
    for (int k = 0; k < team.records; ++k) {
      std::vector<std::string> row = {team.path};
      for (std::string& cell : club_line(team, k)) row.push_back(std::move(cell));
      row.push_back(england_half(team, k));
      rows.push_back(std::move(row));
    }
  };
  for (const std::string& argument : arguments) {
    if (is_directory(argument)) {
      for (const Team& team : load_directory(argument, false, output)) add(team);
      continue;
    }
    const LoadedTeam loaded = load_team(argument);
    if (loaded.error.empty()) add(loaded.team);
    else code = fail(output, argument, loaded.error);
  }
  print_table({"file", "club", "name", "division", "coach", "formation", "points", "price", "half"}, rows, output);
  return code;
}

// ---- [export] ---------------------------------------------------------------------------

namespace {

// The CSV of every file, with `file` in front of every line.
std::string world_csv(const std::vector<Team>& teams, Format format, const ExportStyle& style) {
  const char delimiter = style.delimiter;
  std::string out = std::string("file") + delimiter + csv::row(csv_header(format), delimiter);
  CsvRows rows(format, style);
  for (const Team& team : teams) {
    rows.append(team, csv::quoted(base_name(team.path), delimiter) + delimiter, out);
    // The first file tells about how long the whole text is.
    if (&team == &teams.front()) out.reserve(out.size() * teams.size() + out.size() / 4);
  }
  return out;
}

// The same to standard output, written as it is made, a file at a time: the whole game's
// text is never held, nor more than one of its files.
int stream_world_csv(const std::string& directory, const ExportOptions& exporting, bool all, Output& output) {
  constexpr std::size_t chunk_size = 64 << 10;
  const char delimiter = exporting.style.delimiter;
  std::string chunk = std::string("file") + delimiter + csv::row(csv_header(exporting.format), delimiter);
  chunk.reserve(2 * chunk_size);  // a file's rows go on behind the chunk: mostly no growing
  CsvRows rows(exporting.format, exporting.style);
  for_each_team(directory, all, output, [&](Team& team) {
    rows.append(team, csv::quoted(base_name(team.path), delimiter) + delimiter, chunk);
    if (chunk.size() < chunk_size) return;
    output.out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    chunk.clear();
  });
  return write_output("-", true, Team{}, chunk, output);
}

std::string world_json(const std::vector<Team>& teams, const ExportStyle& style) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const Team& team : teams) files.push_back(nlohmann::ordered_json::parse(export_team(team, Format::json, style)));
  return nlohmann::ordered_json{{"files", std::move(files)}}.dump(2) + "\n";
}

}  // namespace

int export_world_command(const std::string& directory, const ExportOptions& exporting, const WorldOptions& options,
                         Output& output) {
  // UTF-8 without a byte order mark is the text as it is: not copied, it is the size of the game.
  const bool as_is = exporting.encoding == dialect::Encoding::utf8 && !exporting.bom;
  const std::string target = exporting.target.value_or("-");
  if (exporting.format != Format::json && as_is && target == "-") return stream_world_csv(directory, exporting, options.all, output);
  const std::vector<Team> teams = load_directory(directory, options.all, output);
  std::string text;
  if (exporting.format == Format::json) {
    text = world_json(teams, exporting.style);
  } else {
    text = world_csv(teams, exporting.format, exporting.style);
  }
  const dialect::Encoded encoded = as_is ? dialect::Encoded{std::move(text), ""} : dialect::from_utf8(text, exporting.encoding, exporting.bom);
  if (!encoded.error.empty()) return fail(output, directory, encoded.error);
  if (target != "-" && !teamdata::is_written_straight(target))
    for (const Team& team : teams)
      if (const std::string refusal = overwrites_source(target, team); !refusal.empty()) return fail(output, target, refusal);
  return write_output(target, true, teams.empty() ? Team{} : teams.front(), encoded.bytes, output);
}

// ---- [import] ---------------------------------------------------------------------------

namespace {

// One file's part of the world's edits.
struct Part {
  std::string text;
  // For each line of text, from line 1: its line in the world CSV, and the characters of
  // the file column taken from its front there.
  std::vector<int> world_line;
  std::vector<int> shift;
};

// Characters as the CSV reader counts columns: UTF-8 continuation bytes do not count.
std::size_t bytes_of_columns(std::string_view line, int columns) {
  std::size_t at = 0;
  for (int counted = 0; at < line.size() && counted < columns; ++counted) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, (end == std::string_view::npos ? text.size() : end + 1) - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

class WorldCsv {
 public:
  WorldCsv(std::string_view text, const std::string& name) : name_(name), lines_(lines_of(text)) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") bom_ = 3;
  }

  // Splits the rows by their file; false after the faults are in errors.
  bool split(std::string_view text, char delimiter, std::vector<std::string>& errors) {
    // The edits are at most max_edits_size bytes, so no more fields than that.
    const csv::Table table = csv::read(text, delimiter, max_edits_size + 1);
    if (!table.error.empty()) {
      errors.push_back(place(table.line, table.column) + ": " + table.error);
      return false;
    }
    if (table.rows.empty()) return true;
    const csv::Row& header = table.rows.front();
    if (header.front().text != "file" || header.size() < 2 || header[1].line != header[0].line) {
      errors.push_back(place(header.front().line, 1) + ": the world's CSV begins with a column \"file\"");
      return false;
    }
    header_ = cut(header);
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
      const csv::Row& row = table.rows[r];
      const int end = r + 1 < table.rows.size() ? table.rows[r + 1].front().line : static_cast<int>(lines_.size()) + 1;
      if (row.size() < 2 || row[1].line != row[0].line) {
        errors.push_back(place(row.front().line, 1) + ": the row has no fields behind its file");
        continue;
      }
      Piece piece = cut(row);
      piece.last = end - 1;
      files_[row.front().text].push_back(piece);
    }
    return errors.empty();
  }

  std::vector<std::string> file_names() const {
    std::vector<std::string> names;
    for (const auto& [name, pieces] : files_) names.push_back(name);
    return names;
  }
  int first_line(const std::string& file) const { return files_.at(file).front().line; }

  // The CSV of one file: the header and its rows, each line told where the world CSV has it.
  Part part(const std::string& file) const {
    Part part;
    const auto add_piece = [&](const Piece& piece) {
      for (int l = piece.line; l <= piece.last && l <= static_cast<int>(lines_.size()); ++l) {
        const std::string_view line = lines_[static_cast<std::size_t>(l - 1)];
        part.text += l == piece.line ? line.substr(piece.skip) : line;
        part.world_line.push_back(l);
        part.shift.push_back(l == piece.line ? piece.columns : 0);
      }
      if (!part.text.empty() && part.text.back() != '\n') part.text += '\n';
    };
    add_piece(header_);
    for (const Piece& piece : files_.at(file)) add_piece(piece);
    return part;
  }

  std::string place(int line, int column) const { return name_ + ":" + std::to_string(line) + ":" + std::to_string(column); }

 private:
  struct Piece {
    int line = 0, last = 0;
    std::size_t skip = 0;  // bytes of the first line that hold the file column
    int columns = 0;       // and the columns they take
  };

  Piece cut(const csv::Row& row) const {
    Piece piece;
    piece.line = piece.last = row[0].line;
    piece.columns = row[1].column - 1;
    const std::string_view line = lines_[static_cast<std::size_t>(piece.line - 1)];
    piece.skip = bytes_of_columns(line.substr(piece.line == 1 ? bom_ : 0), piece.columns) + (piece.line == 1 ? bom_ : 0);
    return piece;
  }

  std::string name_;
  std::vector<std::string_view> lines_;
  std::size_t bom_ = 0;
  Piece header_;
  std::map<std::string, std::vector<Piece>> files_;
};

// An import fault "NAME:LINE:COLUMN: ..." of a part, and a "(first on line N)" in it, with
// the lines and columns of the world CSV.
std::string world_place(const std::string& error, const std::string& name, const Part& part) {
  if (error.compare(0, name.size() + 1, name + ":") != 0) return error;
  int line = 0, column = 0, used = 0;
  if (std::sscanf(error.c_str() + name.size() + 1, "%d:%d:%n", &line, &column, &used) != 2 || used == 0) return error;
  const auto world = [&](int l) { return l >= 1 && l <= static_cast<int>(part.world_line.size()) ? part.world_line[static_cast<std::size_t>(l - 1)] : l; };
  if (line >= 1 && line <= static_cast<int>(part.shift.size())) column += part.shift[static_cast<std::size_t>(line - 1)];
  std::string rest = error.substr(name.size() + 1 + static_cast<std::size_t>(used));
  const std::string first = "(first on line ";
  if (const std::size_t at = rest.find(first); at != std::string::npos) {
    const std::size_t digits = at + first.size();
    const std::size_t end = rest.find(')', digits);
    if (end != std::string::npos) rest.replace(digits, end - digits, std::to_string(world(std::atoi(rest.c_str() + digits))));
  }
  return name + ":" + std::to_string(world(line)) + ":" + std::to_string(column) + ":" + rest;
}

// One file's edits, as text for import_edits.
struct FileEdits {
  std::string file;  // as named in the edits
  std::string text;
  Part part;         // CSV only
  std::string name;  // the edits' name in messages
  std::optional<LoadedTeam> found;  // the file, when it was found and read already
  bool changes_no_row = false;       // the text is only a header, which was found to be right
};

bool is_plain_name(const std::string& file) {
  return teamdata::file_name_start(file) == 0 && file.find('/') == std::string::npos && file != "." && file != "..";
}

// The team file of the directory that the edits name: a plain name, found without regard to
// case.
std::optional<std::string> named_file(const std::string& prefix, const std::string& file) {
  return is_plain_name(file) ? teamdata::find_file_nocase(prefix + file) : std::nullopt;
}

// That file read, and its name in path (nullopt when there is none). The name as the edits
// spell it is read first, the usual case, with no look at it before; anything else is left
// to named_file and load_team.
LoadedTeam load_named(const std::string& prefix, const std::string& file, std::optional<std::string>& path) {
  if (is_plain_name(file)) {
    LoadedTeam as_named = load_team_as_named(prefix + file);
    if (as_named.error.empty()) {
      path = prefix + file;
      return as_named;
    }
  }
  path = named_file(prefix, file);
  return path ? load_team(*path) : LoadedTeam{{}, "File not found"};
}

std::vector<FileEdits> json_parts(std::string_view text, const std::string& name, std::vector<std::string>& errors) {
  std::vector<FileEdits> parts;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    errors.push_back(name + ": malformed JSON at byte " + std::to_string(error.byte));
    return parts;
  }
  if (!root.is_object() || !root.contains("files") || !root["files"].is_array() || root.size() != 1) {
    errors.push_back(name + ": the world's JSON is an object with one \"files\" array");
    return parts;
  }
  const nlohmann::json& files = root["files"];
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = name + ": files[" + std::to_string(i) + "]";
    if (!files[i].is_object() || !files[i].contains("file") || !files[i]["file"].is_string()) {
      errors.push_back(path + ": has no \"file\"");
      continue;
    }
    parts.push_back({files[i]["file"].get<std::string>(), files[i].dump(), {}, path, std::nullopt});
  }
  return parts;
}

// The delimiter of the world's CSV: the one given, else the character behind its first
// column, "file".
char world_delimiter(std::string_view text, char given) {
  if (given != 0) return given;
  const std::size_t at = text.find_first_not_of(" \t\r\n");
  if (at == std::string_view::npos || text.substr(at, 4) != "file" || at + 4 >= text.size()) return ',';
  const char next = text[at + 4];
  return next == ';' || next == '\t' ? next : ',';
}

std::vector<FileEdits> csv_parts(std::string_view text, const std::string& name, char delimiter, std::vector<std::string>& errors) {
  std::vector<FileEdits> parts;
  WorldCsv world(text, name);
  if (!world.split(text, delimiter, errors)) return parts;
  for (const std::string& file : world.file_names()) {
    Part part = world.part(file);
    std::string body = part.text;
    parts.push_back({file, std::move(body), std::move(part), name, std::nullopt});
  }
  return parts;
}

// Characters of a text as the CSV reader counts columns.
int columns_of(std::string_view text) {
  int columns = 0;
  for (char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// An export's row put back as it was changes nothing: the import takes each of its values
// for the one stored. So the rows of a file that are, byte for byte, what its export writes
// at that place are left out of its part, and only the others are read as edits: an
// unchanged export of the whole game is compared, not read. Whatever this cannot vouch for
// is left to the reading of every row (nullopt): a header or a row not as the export writes
// them (another delimiter, line ends or quoting), a row in another row's place, a file not
// found or named twice.
std::optional<std::vector<FileEdits>> rows_changed(std::string_view text, const std::string& name,
                                                   const std::string& prefix, char delimiter) {
  std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  const std::string file_column = std::string("file") + delimiter;
  std::optional<Format> format;
  std::string header;
  // Its lines end as the header's: in CR LF as exported, or in LF alone as a spreadsheet may
  // save them.
  bool crlf = true;
  for (const Format kind : {Format::csv_players, Format::csv_clubs}) {
    header = csv::row(csv_header(kind), delimiter);
    const std::string_view fields = std::string_view(header).substr(0, header.size() - 2);
    const std::string_view start = text.substr(at, file_column.size() + fields.size() + 2);
    if (!start.starts_with(file_column) || start.substr(file_column.size(), fields.size()) != fields) continue;
    const std::string_view end = start.substr(file_column.size() + fields.size());
    if (end != "\r\n" && !end.starts_with('\n')) continue;
    crlf = end == "\r\n";
    format = kind;
    at += file_column.size() + fields.size() + (crlf ? 2 : 1);
    break;
  }
  if (!format) return std::nullopt;
  const bool players = *format == Format::csv_players;
  const std::size_t fields = csv_header(*format).size() + 1;

  // Each file's edits so far, and how many of its rows came.
  struct Exported {
    FileEdits edits;
    std::string prefix;  // its file column, as the edits spell it
    std::size_t next = 0;
  };
  std::map<std::string, Exported> files;
  std::set<std::string> paths;
  CsvRows rows(*format, ExportStyle{delimiter, false}, crlf);
  // The club whose rows are written.
  const Exported* club_file = nullptr;
  int club_k = -1;
  std::vector<std::string_view> cells;
  Exported* exported = nullptr;  // the file of the row before
  std::string_view file;
  for (int line = 2; at < text.size(); ++line) {
    // Most rows are the next of the club begun, its file column and all as exported.
    if (players && exported != nullptr && exported == club_file &&
        exported->next / teamdata::players_per_club == static_cast<std::size_t>(club_k)) {
      if (const std::size_t whole = rows.match_prefixed(static_cast<int>(exported->next % teamdata::players_per_club), text.substr(at))) {
        ++exported->next;
        at += whole;
        continue;
      }
    }
    // Rows of one file follow one another: the file and delimiter of the row before are
    // looked for first.
    // same_bytes reads 16 bytes behind what it compares: the text must hold them.
    const bool same_file = exported != nullptr && (at + file.size() + 1 + 16 <= text.size()
                                                        ? same_bytes(text.data() + at, file.data(), file.size() + 1)
                                                        : text.substr(at, file.size() + 1) == std::string_view(file.data(), file.size() + 1));
    if (!same_file) {
      const std::size_t file_end = text.find(delimiter, at);
      if (file_end == std::string_view::npos) return std::nullopt;
      file = text.substr(at, file_end - at);
      if (file.empty() || file.find_first_of("\"\r\n") != std::string_view::npos || !dialect::valid_utf8(file)) return std::nullopt;
      const auto [entry, fresh] = files.try_emplace(std::string(file));
      exported = &entry->second;
      if (fresh) {
        std::optional<std::string> path;
        LoadedTeam loaded = load_named(prefix, entry->first, path);
        if (!path || !loaded.error.empty() || !paths.insert(*path).second) return std::nullopt;
        exported->prefix = text.substr(at, file.size() + 1);
        exported->edits = {entry->first, header, Part{header, {1}, {columns_of(file_column)}}, name, std::move(loaded)};
      }
    } else {
      file = text.substr(at, file.size());
    }
    const Team& team = exported->edits.found->team;
    const std::size_t row = exported->next++;
    if (row >= static_cast<std::size_t>(team.records) * (players ? teamdata::players_per_club : 1)) return std::nullopt;
    const int k = static_cast<int>(players ? row / teamdata::players_per_club : row);
    const int slot = players ? static_cast<int>(row % teamdata::players_per_club) : -1;
    if (exported != club_file || k != club_k) {
      rows.begin_club(team, k, exported->prefix);
      club_file = exported;
      club_k = k;
      // Most clubs are as exported, all their rows.
      if (slot == 0) {
        if (const std::size_t whole = rows.match_club(text.substr(at))) {
          exported->next += teamdata::players_per_club - 1;
          line += teamdata::players_per_club - 1;
          at += whole;
          continue;
        }
      }
    }
    if (const std::size_t as_exported = rows.match(slot, text.substr(at + file.size() + 1))) {
      at += file.size() + 1 + as_exported;
      continue;
    }
    // A row of its own: on one line, unquoted, with the club and slot of its place.
    const std::size_t line_end = text.find('\n', at);
    const std::size_t end = line_end == std::string_view::npos ? text.size() : line_end + 1;
    std::string_view body = text.substr(at, end - at);
    if (body.ends_with('\n')) body.remove_suffix(1);
    if (body.ends_with('\r')) body.remove_suffix(1);
    if (body.find_first_of("\"\r") != std::string_view::npos) return std::nullopt;
    cells.clear();
    for (std::size_t cell = 0;;) {
      const std::size_t next = body.find(delimiter, cell);
      cells.push_back(body.substr(cell, next == std::string_view::npos ? std::string_view::npos : next - cell));
      if (next == std::string_view::npos) break;
      cell = next + 1;
    }
    if (cells.size() != fields || cells[1] != std::to_string(k) ||
        (players && cells[3] != std::to_string(row % teamdata::players_per_club)))
      return std::nullopt;
    Part& part = exported->edits.part;
    part.text += text.substr(at + file.size() + 1, end - at - file.size() - 1);
    if (part.text.back() != '\n') part.text += '\n';
    part.world_line.push_back(line);
    part.shift.push_back(columns_of(file) + 1);
    at = end;
  }
  std::vector<FileEdits> parts;
  for (auto& entry : files) {
    FileEdits& edits = entry.second.edits;
    edits.text = edits.part.text;
    edits.changes_no_row = edits.part.world_line.size() == 1;
    parts.push_back(std::move(edits));
  }
  return parts;
}

// A file the edits change: where it was read and where it goes.
struct Changed {
  std::size_t read = 0;  // its team in read_teams
  std::vector<unsigned char> bytes;
  std::string target;
};

// What the edits do to the files they name, each checked against its file.
struct ReadParts {
  std::vector<std::string> errors;
  std::vector<Changed> changed;
  std::vector<Team> read_teams;
};

// Each file's edits are applied to the file as read, unless it is kept as it was for the
// dry run's differences.
ReadParts read_parts(std::vector<FileEdits>& parts, const std::string& directory, const EditRules& rules, bool json,
                     bool keep_read) {
  ReadParts read;
  const std::string prefix = prefix_of(directory);
  std::set<std::string> seen;
  for (FileEdits& part : parts) {
    std::optional<std::string> path = part.found ? std::optional(part.found->team.path) : std::nullopt;
    LoadedTeam loaded = part.found ? std::move(*part.found) : load_named(prefix, part.file, path);
    if (!loaded.error.empty()) {
      read.errors.push_back(part.name + ": file \"" + part.file + "\" is not a team file of " + (prefix.empty() ? "." : directory) +
                            " (" + loaded.error + ")");
      continue;
    }
    if (!seen.insert(*path).second) {
      read.errors.push_back(part.name + ": file \"" + part.file + "\" given twice");
      continue;
    }
    // A header that was found to be right, and no rows: nothing to read (unless every club is
    // repriced).
    if (part.changes_no_row && rules.reprice != EditRules::Reprice::all) {
      read.read_teams.push_back(std::move(loaded.team));
      continue;
    }
    Team copy;
    Team& edited = keep_read ? (copy = loaded.team) : loaded.team;
    const EditsApplied result = import_edits_into(edited, part.text, part.name, rules);
    for (const std::string& error : result.errors) read.errors.push_back(json ? error : world_place(error, part.name, part.part));
    if (result.errors.empty() && result.changed) read.changed.push_back({read.read_teams.size(), std::move(edited.bytes), ""});
    read.read_teams.push_back(std::move(loaded.team));
  }
  return read;
}

}  // namespace

int import_world_command(const std::string& directory, const std::string& edits, const WorldOptions& options,
                         Output& output) {
  const std::string name = edits_place(edits);
  EditsText read = read_edits(edits);
  if (!read.error.empty()) return fail(output, name, read.error);
  // Each file's part is UTF-8 by then, cut at the delimiter found once for the whole.
  EditRules rules = options.rules;
  rules.encoding = dialect::Encoding::utf8;
  std::vector<std::string> errors;
  const auto is_json = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{';
  };
  // Only the rows that differ from the export are read; any fault is reported as the reading
  // of every row finds it. A row as the export writes it is UTF-8: text read as it stands is
  // compared before it is checked, the rows that differ checked as they are read.
  std::optional<ReadParts> found;
  if (dialect::read_as_it_stands(read.text(), options.rules.encoding) && !is_json(read.text())) {
    rules.delimiter = world_delimiter(read.text(), options.rules.delimiter);
    if (std::optional<std::vector<FileEdits>> quick = rows_changed(read.text(), name, prefix_of(directory), rules.delimiter)) {
      found = read_parts(*quick, directory, rules, false, options.dry_run);
      if (!found->errors.empty()) found.reset();
    }
  }
  if (!found) {
    const dialect::Decoded decoded = dialect::to_utf8(read.text(), options.rules.encoding);
    if (!decoded.error.empty()) return fail(output, name, decoded.error);
    const std::string& text = decoded.text;
    const bool json = is_json(text);
    if (!json) rules.delimiter = world_delimiter(text, options.rules.delimiter);
    std::vector<FileEdits> parts = json ? json_parts(text, name, errors) : csv_parts(text, name, rules.delimiter, errors);
    found = read_parts(parts, directory, rules, json, options.dry_run);
  }
  errors.insert(errors.end(), found->errors.begin(), found->errors.end());
  std::vector<Changed>& changed = found->changed;
  const std::vector<Team>& read_teams = found->read_teams;
  for (const std::string& error : errors) output.err << "pitchora-teams: " << error << "\n";
  if (!errors.empty()) return 2;
  if (changed.empty()) {
    output.out << "no changes\n";
    return 0;
  }
  if (options.dry_run) {
    for (const Changed& file : changed) {
      const Team& team = read_teams[file.read];
      const Team edited{team.path, file.bytes, team.records, team.identity};
      for (const std::string& line : differences(team, edited)) output.out << team.path << ": " << line << "\n";
    }
    return 0;
  }
  // Every target is known and none is a file the edits name before anything is written.
  // There may be 86 targets, most with no save yet: the directory is read once for all of
  // them.
  const std::string prefix = prefix_of(directory);
  std::vector<const Team*> teams;
  for (const Changed& file : changed) teams.push_back(&read_teams[file.read]);
  const std::vector<Target> targets = import_targets(prefix, teams);
  // The files the edits name are in the directory (named_file), and so are their targets;
  // up to the first target that cannot be written, each target's entry (unless its save name
  // looked at it already) and its .bak. Two targets are one file when their entries are one.
  std::vector<std::string> entries, names;
  for (const Target& target : targets) {
    if (!target.error.empty()) break;
    const std::string entry = target.name.substr(std::min(prefix.size(), target.name.size()));
    if (!target.name.starts_with(prefix) || teamdata::file_name_start(entry) != 0)
      return fail(output, target.name, "is not in " + directory + "; nothing written");
    entries.push_back(entry);
    if (!target.looked_at) names.push_back(entry);
    names.push_back(entry + ".bak");
  }
  const std::vector<std::optional<teamdata::FileIdentity>> looked = teamdata::entry_identities(prefix, names);
  // Each target's entry and its .bak, in turn.
  std::vector<std::optional<teamdata::FileIdentity>> identities;
  for (std::size_t i = 0, next = 0; i < entries.size(); ++i) {
    identities.push_back(targets[i].looked_at ? targets[i].entry : looked[next++]);
    identities.push_back(looked[next++]);
  }
  const auto is_read = [&](const std::optional<teamdata::FileIdentity>& entry) {
    return std::any_of(read_teams.begin(), read_teams.end(), [&](const Team& source) { return entry == source.identity; });
  };
  std::vector<teamdata::FileToWrite> set;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    const Team& team = *teams[i];
    const Target& target = targets[i];
    if (!target.error.empty()) return fail(output, team.path, target.error);
    if (is_read(identities[2 * i]) || is_read(identities[2 * i + 1]))
      return fail(output, target.name, "is the save name of " + team.path + " and a file of the edits (or its .bak) too; nothing written");
    for (std::size_t before = 0; before < i; ++before)
      if (entries[before] == entries[i])
        return fail(output, target.name, "is the save name of two files of the edits; nothing written");
    changed[i].target = target.name;
    set.push_back({target.name, std::move(changed[i].bytes)});  // written once, not looked at again
  }
  if (const std::string error = teamdata::write_files_atomically(set); !error.empty())
    return fail(output, directory, error + "; nothing written");
  for (const Changed& file : changed) output.err << "Saved as " << file.target << "\n";
  if (!options.in_place) return 0;
  int code = 0;
  for (const Changed& file : changed) code = std::max(code, apply_command(read_teams[file.read].path, file.target, output));
  return code;
}

}  // namespace teams
