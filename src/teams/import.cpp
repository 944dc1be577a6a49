// The import works in three steps: the edits are read into a list of (club, slot, column,
// text); every text is checked against the record it changes; only when nothing is wrong
// are the changed fields' bits written into a copy of the file.
//
// Sections: [edits] the list from CSV or JSON; [apply] checking and writing.
#include "teams/import.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "common/cp437.h"
#include "teamdata/filenames.h"
#include "teamdata/prices.h"
#include "teamdata/teamfile.h"
#include "teams/columns.h"
#include "teams/csv.h"
#include "teams/echo.h"
#include "teams/export.h"
#include "teams/letters.h"

namespace teams {

namespace {

// More fields or values than the edits of any team file hold (255 clubs of 16 players of
// 16 columns are some 70,000), and deeper nesting than the JSON's clubs, players and
// fields: such edits are refused before they cost memory or stack.
constexpr std::size_t max_values = 1'000'000;
constexpr int max_depth = 32;
// Faults reported; the count of the rest follows them.
constexpr std::size_t max_faults = 100;

// Where a fault or an edit was found, for the report in line order: line and column of a
// CSV; for the JSON the place of each key or element among its siblings, from the root (a
// place sorts before those inside it).
using Where = std::vector<int>;

struct Fault {
  Where where;
  std::string text;
};
using Faults = std::vector<Fault>;

struct Edit {
  int club = 0;
  int slot = -1;  // -1: a club field
  const Column* column = nullptr;
  std::string text;
  std::string place;  // where its faults are told; none for a CSV's, made from where for a fault
  Where where;
};

struct EditList {
  std::vector<Edit> edits;
  Faults errors;
  // Names of clubs the edits give and whether one is a name of the file's, and the file a
  // JSON says it was exported from: what tells another country's edits.
  int names_given = 0;
  bool a_name_matches = false;
  std::string exported_from;
};

// ---- [edits] --------------------------------------------------------------------------

std::string csv_place(const std::string& name, int line, int column) {
  return name + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Blanks around an index are a spreadsheet's ("0 , 3").
std::optional<int> index_in(std::string_view text, int count) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::optional<int> value = whole_number(text);
  if (!value || *value < 0 || *value >= count) return std::nullopt;
  return value;
}

std::string range_of(int count) {
  return count == 0 ? "none" : "0.." + std::to_string(count - 1);
}

// What the header of a CSV says: which column each field is, or a fault.
struct Header {
  bool players = false;
  std::vector<const Column*> columns;  // nullptr for club, club_name, slot and left-out columns
  std::vector<std::string> names;
  int club = -1, slot = -1, club_name = -1, name = -1;
};

std::string expected_header(bool players) {
  std::string out;
  for (const std::string& name : csv_header(players ? Format::csv_players : Format::csv_clubs)) out += (out.empty() ? "" : ",") + name;
  return out;
}

// Text without the blanks (spaces and tabs) around it.
std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A header cell as its column's name: blanks around and the case of letters do not count.
std::string header_name(std::string_view text) {
  return common::ascii_lowered(without_blanks(text));
}

bool is_key_column(Format format, std::string_view name) {
  const std::span<const std::string_view> keys = key_columns(format);
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}

bool is_header_name(std::string_view text) {
  const std::string name = header_name(text);
  return is_key_column(Format::csv_players, name) || find_column(Owner::club, name) || find_column(Owner::player, name);
}

// A header without slot is a clubs CSV when it names a club column; else it says which
// columns each kind needs.
std::optional<std::string> kind_fault(const std::vector<std::string>& names) {
  const auto has = [&](std::string_view wanted) { return std::find(names.begin(), names.end(), wanted) != names.end(); };
  const auto only = [&](Owner owner) {
    const Owner other = owner == Owner::club ? Owner::player : Owner::club;
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return find_column(owner, name) && !find_column(other, name); });
  };
  if (has("slot") || only(Owner::club)) return std::nullopt;
  if (only(Owner::player) || has("club_name"))
    return "the header has no slot column: a players CSV needs club and slot (the header is " + expected_header(true) + ")";
  // A header with club is a clubs CSV: its other columns are reported by name.
  if (has("name") || has("club")) return std::nullopt;
  return "the header names neither slot nor a column of a clubs CSV: a players CSV needs club and slot (the header is " +
         expected_header(true) + "), a clubs CSV club and the columns it changes (the header is " + expected_header(false) + ")";
}

Header read_header(const csv::Row& row, const std::string& name, bool ignore_unknown, Faults& errors) {
  Header header;
  for (const csv::Field& field : row) header.names.push_back(header_name(field.text));
  const auto fault = [&](const csv::Field& field, std::string what) {
    errors.push_back({{field.line, field.column}, csv_place(name, field.line, field.column) + ": " + std::move(what)});
  };
  if (const std::optional<std::string> kind = kind_fault(header.names)) {
    fault(row.front(), *kind);
    return header;
  }
  header.players = std::find(header.names.begin(), header.names.end(), "slot") != header.names.end();
  const Owner owner = header.players ? Owner::player : Owner::club;
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const std::string& text = header.names[i];
    const int at = static_cast<int>(i);
    const Column* column = find_column(owner, text);
    const bool known = column || is_key_column(header.players ? Format::csv_players : Format::csv_clubs, text);
    // Columns left out may share a name (a spreadsheet's empty header cells).
    const bool twice = known && !seen.insert(text).second;
    if (twice || (!known && !ignore_unknown))
      fault(row[i], std::string(twice ? "column given twice" : "unknown column") + " \"" + echoed(row[i].text) +
                        "\" (the header is " + expected_header(header.players) + ")");
    if (text == "club") header.club = at;
    if (text == "slot") header.slot = at;
    if (text == "club_name") header.club_name = at;
    if (text == "name" && !header.players) header.name = at;
    header.columns.push_back(column);
  }
  if (header.club < 0)
    fault(row.front(), "the header has no club column (the header is " + expected_header(header.players) + ")");
  return header;
}

// The header of the edits. Most begin with an export's, its names exactly as the export
// writes them, which has no fault: each kind's is read once.
Header read_edits_header(const csv::Row& row, const std::string& name, bool ignore_unknown, Faults& errors) {
  static const std::array<Header, 2> exported = [] {
    std::array<Header, 2> headers;
    for (const bool players : {true, false}) {
      csv::Row names;
      for (std::string& text : csv_header(players ? Format::csv_players : Format::csv_clubs)) names.push_back({std::move(text), 1, 1});
      Faults none;
      headers[players ? 0 : 1] = read_header(names, "", false, none);
    }
    return headers;
  }();
  for (const Header& header : exported) {
    const auto as_exported = [&](const csv::Field& field, const std::string& text) { return field.text == text; };
    if (std::equal(row.begin(), row.end(), header.names.begin(), header.names.end(), as_exported)) return header;
  }
  return read_header(row, name, ignore_unknown, errors);
}

// The club and slot a row names, with its faults reported.
struct RowKey {
  int club = -1, slot = -1;
};

// A fault of a CSV field, at its place.
void field_fault(Faults& errors, const std::string& name, const csv::Field& field, const std::string& what) {
  errors.push_back({{field.line, field.column}, csv_place(name, field.line, field.column) + ": " + what});
}

std::optional<RowKey> row_key(const Header& header, const csv::Row& row, const Team& team, const std::string& name,
                              Faults& errors) {
  const csv::Field& club_field = row[static_cast<std::size_t>(header.club)];
  const std::optional<int> club = index_in(club_field.text, team.records);
  if (!club) {
    field_fault(errors, name, club_field,
                "club \"" + echoed(club_field.text) + "\" is not in the file (clubs " + range_of(team.records) + ")");
    return std::nullopt;
  }
  RowKey key{*club, -1};
  if (!header.players) return key;
  const csv::Field& slot_field = row[static_cast<std::size_t>(header.slot)];
  const std::optional<int> slot = index_in(slot_field.text, teamdata::players_per_club);
  if (!slot) {
    field_fault(errors, name, slot_field, "slot \"" + echoed(slot_field.text) + "\" is not a player (slots 0..15)");
    return std::nullopt;
  }
  key.slot = *slot;
  return key;
}

// club_name identifies a player's club; a clubs CSV or the JSON renames it.
void check_club_name(const Header& header, const csv::Row& row, const Team& team, int club, const std::string& name,
                     Faults& errors) {
  if (header.club_name < 0) return;
  const csv::Field& field = row[static_cast<std::size_t>(header.club_name)];
  const std::string stored = name_text(club_at(team, club).naam);
  if (csv::from_text_cell(field.text) != stored)
    field_fault(errors, name, field, "club_name \"" + echoed(field.text) + "\" is not the name of club " + std::to_string(club) +
                                         " (\"" + stored + "\"); change names in a clubs CSV or JSON");
}

// A name as the import would store it, for telling whether two names are one: blanks
// around dropped, each letter as the game's upper-case byte (a letter the set lacks as it
// is), so that a name and the name it was stored as compare equal.
std::string name_key(std::string_view text) {
  text = without_blanks(text);
  std::string key;
  while (!text.empty()) {
    const std::string_view rest = text;
    const std::optional<char32_t> c = common::next_code_point(text);
    const Letter letter = c ? name_letter(*c) : Letter{};
    if (c && letter.error.empty()) {
      key += static_cast<char>(letter.byte);
    } else {
      key += rest.substr(0, rest.size() - text.size());
    }
  }
  return key;
}

// Whether a club name is one of the file's, as the import would store it.
bool names_a_club(const Team& team, std::string_view given) {
  const std::string wanted = name_key(given);
  for (int k = 0; k < team.records; ++k)
    if (name_key(name_text(club_at(team, k).naam)) == wanted) return true;
  return false;
}

void note_club_name(EditList& list, const Team& team, std::string_view given) {
  list.names_given += 1;
  list.a_name_matches = list.a_name_matches || names_a_club(team, given);
}

EditList csv_edits(const Team& team, std::string_view text, const std::string& name, const EditRules& rules) {
  EditList list;
  const char delimiter = rules.delimiter ? rules.delimiter : dialect::find_delimiter(text, &is_header_name);
  const csv::Table table = csv::read(text, delimiter, max_values);
  if (!table.error.empty()) {
    list.errors.push_back({{table.line, table.column}, csv_place(name, table.line, table.column) + ": " + table.error});
    return list;
  }
  if (table.rows.empty()) return list;
  const Header header = read_edits_header(table.rows.front(), name, rules.ignore_unknown, list.errors);
  if (!list.errors.empty()) return list;
  std::map<std::pair<int, int>, int> seen;  // the line each record was first given on
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const csv::Row& row = table.rows[r];
    const int line = row.front().line;
    if (row.size() != header.columns.size()) {
      list.errors.push_back({{line, 1}, csv_place(name, line, 1) + ": the row has " + std::to_string(row.size()) +
                                            " fields, the header " + std::to_string(header.columns.size())});
      continue;
    }
    const std::optional<RowKey> key = row_key(header, row, team, name, list.errors);
    if (!key) continue;
    const auto [first, fresh] = seen.emplace(std::pair{key->club, key->slot}, line);
    if (!fresh) {
      list.errors.push_back({{line, 1}, csv_place(name, line, 1) + ": " + (header.players ? "player" : "club") +
                                            " given twice (first on line " + std::to_string(first->second) + ")"});
      continue;
    }
    if (header.players) check_club_name(header, row, team, key->club, name, list.errors);
    if (header.name >= 0) note_club_name(list, team, csv::from_text_cell(row[static_cast<std::size_t>(header.name)].text));
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Column* column = header.columns[i];
      if (!column) continue;
      const std::string_view value = column->kind == Kind::name ? csv::from_text_cell(row[i].text) : row[i].text;
      list.edits.push_back({key->club, key->slot, column, std::string(value), "", {row[i].line, row[i].column}});
    }
  }
  return list;
}

using nlohmann::json;

// LINE:COLUMN of a byte offset, for the JSON parser's faults.
std::string json_place(const std::string& name, std::string_view text, std::size_t offset) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
    if (text[i] == '\n') {
      line += 1;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      column += 1;
    }
  }
  return csv_place(name, line, std::max(column - 1, 1));
}

// A field's value as text: a string as it is, a whole number as its digits.
std::optional<std::string> json_text(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  return std::nullopt;
}

// A JSON value as a message shows it (its nesting is bounded before the parse).
std::string shown(const json& value) { return echoed(value.dump()); }

// The first place where the JSON nests deeper than max_depth or holds more than max_values
// values (counted by their brackets and commas), as a byte offset and what is wrong.
struct ScanFault {
  std::size_t offset = 0;
  std::string what;
};
std::optional<ScanFault> scan_json(std::string_view text) {
  int depth = 0;
  std::size_t values = 1;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    if (c == ']' || c == '}') --depth;
    if ((c == '[' || c == '{') && ++depth > max_depth)
      return ScanFault{i, "nested deeper than " + std::to_string(max_depth) + " levels"};
    if ((c == ',' || c == '[' || c == '{') && ++values > max_values)
      return ScanFault{i, "more than " + std::to_string(max_values) + " values, more than any edits of a team file hold"};
  }
  return std::nullopt;
}

// Follows the parse and notes every key given twice in one object, by its path and the
// steps down to the object that holds it.
class KeysGivenTwice {
 public:
  struct Step {
    bool array = false;
    std::size_t index = 0;  // of the element in an array, of the key in the order first given
    std::string key;        // in an object
  };
  struct Found {
    std::string path;
    std::vector<Step> steps;  // from the root; the last is the object holding the key
  };

  bool event(json::parse_event_t event, const json& parsed) {
    using Event = json::parse_event_t;
    if (event == Event::object_start || event == Event::array_start) {
      levels_.push_back({{event == Event::array_start, 0, ""}, {}});
    } else if (event == Event::key) {
      Level& level = levels_.back();
      level.step.key = parsed.get<std::string>();
      const auto [known, fresh] = level.keys.emplace(level.step.key, level.keys.size());
      level.step.index = known->second;
      if (!fresh) found_.push_back({path(), steps()});
    } else {
      if (event == Event::object_end || event == Event::array_end) levels_.pop_back();
      if (!levels_.empty() && levels_.back().step.array) ++levels_.back().step.index;
    }
    return true;
  }
  const std::vector<Found>& found() const { return found_; }

 private:
  struct Level {
    Step step;
    std::map<std::string, std::size_t> keys;  // each key and the order it was first given in
  };

  std::string path() const {
    std::string out;
    for (const Level& level : levels_)
      out += level.step.array ? "[" + std::to_string(level.step.index) + "]" : (out.empty() ? "" : ".") + echoed(level.step.key);
    return out;
  }

  std::vector<Step> steps() const {
    std::vector<Step> out;
    for (const Level& level : levels_) out.push_back(level.step);
    return out;
  }

  std::vector<Level> levels_;
  std::vector<Found> found_;
};

// Where a key given twice is reported: after every other fault of the object holding it,
// in the order JsonEdits places the faults of the parsed root (an object's keys in the
// order of their names). A step into a value that a later duplicate replaced keeps the
// place it had in the document.
Where place_of_duplicate(const json& root, const std::vector<KeysGivenTwice::Step>& steps) {
  Where where;
  const json* at = &root;
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    const KeysGivenTwice::Step& step = steps[i];
    std::size_t index = step.index;
    if (at && step.array && at->is_array() && step.index < at->size()) {
      at = &(*at)[step.index];
    } else if (at && !step.array && at->is_object() && at->contains(step.key)) {
      index = static_cast<std::size_t>(std::distance(at->begin(), at->find(step.key)));
      at = &(*at)[step.key];
    } else {
      at = nullptr;
    }
    where.push_back(static_cast<int>(index));
  }
  where.push_back(std::numeric_limits<int>::max());
  return where;
}

// The parser's words for a fault, its last token cut short as any echoed text.
std::string parse_fault(const json::parse_error& error) {
  std::string what = error.what();
  const std::size_t colon = what.find(": ");
  if (colon != std::string::npos) what = what.substr(colon + 2);
  static constexpr std::string_view last_read = "last read: '";
  const std::size_t token = what.find(last_read);
  if (token == std::string::npos) return what;
  const std::size_t from = token + last_read.size();
  std::size_t to = what.find("'; expected", from);
  if (to == std::string::npos) to = what.rfind('\'');
  if (to == std::string::npos || to < from) return what;
  return what.substr(0, from) + echoed(std::string_view(what).substr(from, to - from)) + what.substr(to);
}

// Each fault and edit gets its place: clubs and players in the order of the document, the
// keys of one object in the order of their names (as the parsed object holds them).
class JsonEdits {
 public:
  JsonEdits(const Team& team, const std::string& name, bool ignore_unknown)
      : team_(team), name_(name), ignore_unknown_(ignore_unknown) {}

  EditList read(const json& root) {
    if (!root.is_object() || !root.contains("clubs") || !root["clubs"].is_array()) {
      fail({}, "", "the JSON must be an object with a \"clubs\" array");
      return std::move(list_);
    }
    int at = 0;
    for (const auto& [key, value] : root.items()) {
      const Where where{at++};
      if (key == "file" && value.is_string()) list_.exported_from = value.get<std::string>();
      if (key == "clubs") read_clubs(value, where);
      if (key != "file" && key != "clubs") unknown(where, echoed(key));
    }
    return std::move(list_);
  }

 private:
  void fail(const Where& where, const std::string& path, const std::string& what) {
    list_.errors.push_back({where, name_ + ": " + (path.empty() ? "" : path + ": ") + what});
  }

  void unknown(const Where& where, const std::string& path) {
    if (!ignore_unknown_) fail(where, path, "unknown field");
  }

  static Where inside(Where where, int at) {
    where.push_back(at);
    return where;
  }

  // The index an entry names under key, within 0..count-1.
  std::optional<int> index(const json& entry, const char* key, int count, const std::string& path, const Where& where) {
    if (!entry.is_object()) return fail(where, path, "must be an object"), std::nullopt;
    if (!entry.contains(key)) return fail(where, path, std::string("has no \"") + key + "\""), std::nullopt;
    const std::optional<std::string> text = json_text(entry[key]);
    const std::optional<int> at = text ? index_in(*text, count) : std::nullopt;
    if (!at)
      fail(where, path + "." + key,
           (text ? "\"" + echoed(*text) + "\"" : shown(entry[key])) + " is not in the file (" + range_of(count) + ")");
    return at;
  }

  // A field of the object at path; its messages name the field themselves.
  void add(int club, int slot, const Column* column, const json& value, const std::string& path, const Where& where) {
    const std::optional<std::string> text = json_text(value);
    if (!text) return fail(where, path + "." + std::string(column->name), "must be a string or a whole number");
    list_.edits.push_back({club, slot, column, *text, name_ + ": " + path, where});
  }

  void read_clubs(const json& clubs, const Where& where) {
    std::map<int, std::string> seen;
    for (std::size_t i = 0; i < clubs.size(); ++i)
      read_club(clubs[i], "clubs[" + std::to_string(i) + "]", inside(where, static_cast<int>(i)), seen);
  }

  void read_club(const json& entry, const std::string& path, const Where& where, std::map<int, std::string>& seen) {
    const std::optional<int> club = index(entry, "club", team_.records, path, where);
    if (!club) return;
    if (const auto [first, fresh] = seen.emplace(*club, path); !fresh)
      return fail(where, path, "club " + std::to_string(*club) + " given twice (first at " + first->second + ")");
    int at = 0;
    for (const auto& [key, value] : entry.items()) {
      const Where field = inside(where, at++);
      if (key == "club") continue;
      if (key == "players") {
        read_players(*club, value, path + ".players", field);
      } else if (const Column* column = find_column(Owner::club, key)) {
        if (key == "name" && value.is_string()) note_club_name(list_, team_, value.get<std::string>());
        add(*club, -1, column, value, path, field);
      } else {
        unknown(field, path + "." + echoed(key));
      }
    }
  }

  void read_players(int club, const json& players, const std::string& path, const Where& where) {
    if (!players.is_array()) return fail(where, path, "must be an array");
    std::map<int, std::string> seen;
    for (std::size_t i = 0; i < players.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      const Where player = inside(where, static_cast<int>(i));
      const std::optional<int> slot = index(players[i], "slot", teamdata::players_per_club, at, player);
      if (!slot) continue;
      if (const auto [first, fresh] = seen.emplace(*slot, at); !fresh) {
        fail(player, at, "slot " + std::to_string(*slot) + " given twice (first at " + first->second + ")");
        continue;
      }
      int key_at = 0;
      for (const auto& [key, value] : players[i].items()) {
        const Where field = inside(player, key_at++);
        if (key == "slot") continue;
        if (const Column* column = find_column(Owner::player, key)) {
          add(club, *slot, column, value, at, field);
        } else {
          unknown(field, at + "." + echoed(key));
        }
      }
    }
  }

  const Team& team_;
  const std::string& name_;
  bool ignore_unknown_;
  EditList list_;
};

EditList json_edits(const Team& team, std::string_view text, const std::string& name, const EditRules& rules) {
  EditList list;
  if (const std::optional<ScanFault> fault = scan_json(text)) {
    list.errors.push_back({{}, json_place(name, text, fault->offset + 1) + ": " + fault->what});
    return list;
  }
  json root;
  KeysGivenTwice keys;
  try {
    root = json::parse(text, [&keys](int, json::parse_event_t event, json& parsed) { return keys.event(event, parsed); });
  } catch (const json::parse_error& error) {
    list.errors.push_back({{}, json_place(name, text, error.byte) + ": malformed JSON: " + parse_fault(error)});
    return list;
  }
  list = JsonEdits(team, name, rules.ignore_unknown).read(root);
  for (const KeysGivenTwice::Found& key : keys.found())
    list.errors.push_back({place_of_duplicate(root, key.steps), name + ": " + key.path + ": given twice"});
  return list;
}

bool looks_like_json(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '{';
}

// ---- [apply] --------------------------------------------------------------------------

// Copies the bits a field occupies from the encoded record into the file; whether a byte
// changed.
bool write_field(const Column& column, int slot, const unsigned char* encoded, unsigned char* record) {
  bool changed = false;
  for (const FieldBits& bits : field_bits(column, slot)) {
    const auto written = static_cast<unsigned char>((record[bits.offset] & ~bits.mask) | (encoded[bits.offset] & bits.mask));
    changed = changed || written != record[bits.offset];
    record[bits.offset] = written;
  }
  return changed;
}

struct Changed {
  const Column* column;
  int slot;
};

// Checks each edit of a club against its stored record and applies it to edited; returns
// the fields whose value changes.
// Where a fault of an edit is told: a CSV's LINE:COLUMN in the edits named edits_name.
std::string place_of(const Edit& edit, const std::string& edits_name) {
  return edit.place.empty() ? csv_place(edits_name, edit.where[0], edit.where[1]) : edit.place;
}

std::vector<Changed> apply_edits(const teamdata::club_info& stored, const std::vector<const Edit*>& edits,
                                 const std::string& edits_name, teamdata::club_info& edited, Faults& errors) {
  std::vector<Changed> changed;
  for (const Edit* edit : edits) {
    const Column& column = *edit->column;
    if (column.kind == Kind::name && edit->text == value_text(column, stored, edit->slot)) continue;
    const Parsed parsed = parse_value(column, edit->text, stored, edit->slot);
    if (!parsed.error.empty()) {
      errors.push_back({edit->where, place_of(*edit, edits_name) + ": " + std::string(column.name) + ": " + parsed.error});
      continue;
    }
    if (column.kind != Kind::name && parsed.value == column.get(stored, edit->slot)) continue;
    apply_value(column, parsed, edited, edit->slot);
    changed.push_back({&column, edit->slot});
  }
  return changed;
}

// Whether a byte of the record changed.
bool write_changes(const teamdata::club_info& edited, const std::vector<Changed>& changed, unsigned char* record) {
  std::array<unsigned char, teamdata::club_record_size> encoded;
  std::copy(record, record + encoded.size(), encoded.begin());
  teamdata::encode_club(edited, encoded.data());
  bool any = false;
  for (const Changed& change : changed) any = write_field(*change.column, change.slot, encoded.data(), record) || any;
  return any;
}

// Runs the price step over the clubs chosen; whether a byte changed.
bool reprice(const Team& team, const std::vector<bool>& chosen, std::vector<unsigned char>& bytes) {
  const Column& price = *find_column(Owner::player, teamdata::player_field(teamdata::PlayerField::price).id);
  bool any = false;
  for (int k = 0; k < team.records; ++k) {
    if (!chosen[static_cast<std::size_t>(k)]) continue;
    unsigned char* record = bytes.data() + teamdata::club_offset(k);
    teamdata::club_info club{};
    teamdata::decode_club(record, club);
    const uint16_t repriced = teamdata::price_step(club);
    std::vector<Changed> changed;
    for (int slot = 0; slot < teamdata::players_per_club; ++slot)
      if (repriced >> slot & 1) changed.push_back({&price, slot});
    any = write_changes(club, changed, record) || any;
  }
  return any;
}

// Whether a file name a JSON gives is the file's, or its save name's pair.
bool same_country(const std::string& exported, const std::string& file) {
  return teamdata::equal_nocase(exported, file) || teamdata::equal_nocase(teamdata::save_name(exported), file) ||
         teamdata::equal_nocase(exported, teamdata::save_name(file));
}

// An export of another team file is refused: its edits would land on the wrong clubs. One
// club given by a name of no club of the file is a rename; two or more none of whose names
// the file has are another country's.
std::optional<std::string> another_country(const EditList& list, const Team& team, const std::string& edits_name) {
  const std::string file = base_name(team.path);
  if (!list.exported_from.empty()) {
    if (same_country(base_name(list.exported_from), file)) return std::nullopt;
    return edits_name + " is an export of " + echoed(list.exported_from) + ", not of " + file + "; --force to apply it anyway";
  }
  if (list.names_given < 2 || list.a_name_matches) return std::nullopt;
  return edits_name + " names no club of " + file + "; --force to apply it anyway";
}

std::string fault_text(const Fault& fault) { return fault.text; }

}  // namespace

ImportResult import_edits(const Team& team, std::string_view edits, const std::string& edits_name, bool reprice_after) {
  EditRules rules;
  rules.reprice = reprice_after ? EditRules::Reprice::all : EditRules::Reprice::none;
  return import_edits(team, edits, edits_name, rules);
}

ImportResult import_edits(const Team& team, std::string_view edits_bytes, const std::string& edits_name, const EditRules& rules) {
  Team edited = team;
  ImportResult result;
  result.errors = import_edits_into(edited, edits_bytes, edits_name, rules).errors;
  if (result.errors.empty()) result.bytes = std::move(edited.bytes);
  return result;
}

EditsApplied import_edits_into(Team& team, std::string_view edits_bytes, const std::string& edits_name, const EditRules& rules) {
  EditsApplied result;
  const dialect::Decoded decoded = dialect::to_utf8(edits_bytes, rules.encoding);
  if (!decoded.error.empty()) {
    result.errors.push_back(edits_name + ": " + decoded.error);
    return result;
  }
  const std::string_view edits = decoded.text;
  EditList list = looks_like_json(edits) ? json_edits(team, edits, edits_name, rules) : csv_edits(team, edits, edits_name, rules);
  Faults faults = std::move(list.errors);
  if (faults.empty() && !rules.force) {
    if (const std::optional<std::string> refusal = another_country(list, team, edits_name)) {
      result.errors.push_back(*refusal);
      return result;
    }
  }
  std::map<int, std::vector<const Edit*>> by_club;
  for (const Edit& edit : list.edits) by_club[edit.club].push_back(&edit);

  // Each club is read before it is written, and written once: the records not yet reached
  // are as the file has them.
  std::vector<unsigned char>& bytes = team.bytes;
  std::vector<bool> edited_clubs(static_cast<std::size_t>(team.records), false);
  bool prices_given = false;
  for (const auto& [k, club_edits] : by_club) {
    const teamdata::club_info stored = club_at(team, k);
    teamdata::club_info edited = stored;
    const std::vector<Changed> changed = apply_edits(stored, club_edits, edits_name, edited, faults);
    result.changed = write_changes(edited, changed, bytes.data() + teamdata::club_offset(k)) || result.changed;
    edited_clubs[static_cast<std::size_t>(k)] = !changed.empty();
    for (const Changed& change : changed)
      prices_given = prices_given || (change.column->source->derived && edited.speler[change.slot].plaats != 0);
  }
  std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.where < b.where; });
  if (faults.size() > max_faults) {
    const std::size_t more = faults.size() - max_faults;
    faults.resize(max_faults);
    faults.push_back({{}, edits_name + ": " + std::to_string(more) + " more faults not shown"});
  }
  std::transform(faults.begin(), faults.end(), std::back_inserter(result.errors), &fault_text);
  if (!result.errors.empty()) return result;
  if (rules.reprice != EditRules::Reprice::none && prices_given) {
    result.errors.push_back("--reprice would replace the prices given in EDITS");
    return result;
  }
  if (rules.reprice == EditRules::Reprice::all) edited_clubs.assign(edited_clubs.size(), true);
  if (rules.reprice != EditRules::Reprice::none) result.changed = reprice(team, edited_clubs, bytes) || result.changed;
  return result;
}

void reprice_file(const Team& team, std::vector<unsigned char>& bytes) {
  reprice(team, std::vector<bool>(static_cast<std::size_t>(team.records), true), bytes);
}

}  // namespace teams
