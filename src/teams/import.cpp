// The import works in three steps: the edits are read into a list of (club, slot, column,
// text); every text is checked against the record it changes; only when nothing is wrong
// are the changed fields' bits written into a copy of the file.
//
// Sections: [edits] the list from CSV or JSON; [apply] checking and writing.
#include "teams/import.h"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "teamdata/prices.h"
#include "teamdata/teamfile.h"
#include "teams/columns.h"
#include "teams/csv.h"

namespace teams {

namespace {

struct Edit {
  int club = 0;
  int slot = -1;  // -1: a club field
  const Column* column = nullptr;
  std::string text;
  std::string place;
};

struct EditList {
  std::vector<Edit> edits;
  std::vector<std::string> errors;
};

// ---- [edits] --------------------------------------------------------------------------

std::string csv_place(const std::string& name, int line, int column) {
  return name + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::optional<int> index_in(std::string_view text, int count) {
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
  std::vector<const Column*> columns;  // nullptr for club, club_name, slot, price_label
  std::vector<std::string> names;
  int club = -1, slot = -1, club_name = -1;
};

std::string expected_header(bool players) {
  std::string out = players ? "club,club_name,slot" : "club";
  for (const Column& column : players ? player_columns() : club_columns()) out += "," + std::string(column.name);
  return out;
}

Header read_header(const csv::Row& row, const std::string& name, std::vector<std::string>& errors) {
  Header header;
  header.players = std::any_of(row.begin(), row.end(), [](const csv::Field& f) { return f.text == "slot"; });
  const Owner owner = header.players ? Owner::player : Owner::club;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const std::string& text = row[i].text;
    const int at = static_cast<int>(i);
    const Column* column = find_column(owner, text);
    const bool known = column || text == "club" || (header.players && (text == "slot" || text == "club_name" || text == "price_label"));
    const bool twice = std::find(header.names.begin(), header.names.end(), text) != header.names.end();
    if (!known || twice)
      errors.push_back(csv_place(name, row[i].line, row[i].column) + ": " + (twice ? "column given twice" : "unknown column") +
                       " \"" + text + "\" (the header is " + expected_header(header.players) + ")");
    if (text == "club") header.club = at;
    if (text == "slot") header.slot = at;
    if (text == "club_name") header.club_name = at;
    header.columns.push_back(column);
    header.names.push_back(text);
  }
  if (header.club < 0)
    errors.push_back(csv_place(name, row.front().line, 1) + ": the header has no club column (the header is " +
                     expected_header(header.players) + ")");
  return header;
}

// The club and slot a row names, with its faults reported.
struct RowKey {
  int club = -1, slot = -1;
};

std::optional<RowKey> row_key(const Header& header, const csv::Row& row, const Team& team, const std::string& name,
                              std::vector<std::string>& errors) {
  const csv::Field& club_field = row[static_cast<std::size_t>(header.club)];
  const std::optional<int> club = index_in(club_field.text, team.records);
  if (!club) {
    errors.push_back(csv_place(name, club_field.line, club_field.column) + ": club \"" + club_field.text +
                     "\" is not in the file (clubs " + range_of(team.records) + ")");
    return std::nullopt;
  }
  RowKey key{*club, -1};
  if (!header.players) return key;
  const csv::Field& slot_field = row[static_cast<std::size_t>(header.slot)];
  const std::optional<int> slot = index_in(slot_field.text, teamdata::players_per_club);
  if (!slot) {
    errors.push_back(csv_place(name, slot_field.line, slot_field.column) + ": slot \"" + slot_field.text +
                     "\" is not a player (slots 0..15)");
    return std::nullopt;
  }
  key.slot = *slot;
  return key;
}

// club_name identifies a player's club; a clubs CSV or the JSON renames it.
void check_club_name(const Header& header, const csv::Row& row, const Team& team, int club, const std::string& name,
                     std::vector<std::string>& errors) {
  if (header.club_name < 0) return;
  const csv::Field& field = row[static_cast<std::size_t>(header.club_name)];
  const std::string stored = name_text(club_at(team, club).naam);
  if (field.text != stored)
    errors.push_back(csv_place(name, field.line, field.column) + ": club_name \"" + field.text + "\" is not the name of club " +
                     std::to_string(club) + " (\"" + stored + "\"); change names in a clubs CSV or JSON");
}

EditList csv_edits(const Team& team, std::string_view text, const std::string& name) {
  EditList list;
  const csv::Table table = csv::read(text);
  if (!table.error.empty()) {
    list.errors.push_back(csv_place(name, table.line, table.column) + ": " + table.error);
    return list;
  }
  if (table.rows.empty()) return list;
  const Header header = read_header(table.rows.front(), name, list.errors);
  if (!list.errors.empty()) return list;
  std::map<std::pair<int, int>, int> seen;  // the line each record was first given on
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const csv::Row& row = table.rows[r];
    const int line = row.front().line;
    if (row.size() != header.columns.size()) {
      list.errors.push_back(csv_place(name, line, 1) + ": the row has " + std::to_string(row.size()) +
                            " fields, the header " + std::to_string(header.columns.size()));
      continue;
    }
    const std::optional<RowKey> key = row_key(header, row, team, name, list.errors);
    if (!key) continue;
    const auto [first, fresh] = seen.emplace(std::pair{key->club, key->slot}, line);
    if (!fresh) {
      list.errors.push_back(csv_place(name, line, 1) + ": " + (header.players ? "player" : "club") +
                            " given twice (first on line " + std::to_string(first->second) + ")");
      continue;
    }
    if (header.players) check_club_name(header, row, team, key->club, name, list.errors);
    for (std::size_t i = 0; i < row.size(); ++i)
      if (header.columns[i])
        list.edits.push_back({key->club, key->slot, header.columns[i], row[i].text, csv_place(name, row[i].line, row[i].column)});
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

class JsonEdits {
 public:
  JsonEdits(const Team& team, const std::string& name) : team_(team), name_(name) {}

  EditList read(const json& root) {
    if (!root.is_object() || !root.contains("clubs") || !root["clubs"].is_array()) {
      fail("", "the JSON must be an object with a \"clubs\" array");
      return std::move(list_);
    }
    for (const auto& [key, value] : root.items())
      if (key != "file" && key != "clubs") fail(key, "unknown field");
    std::map<int, std::string> seen;
    const json& clubs = root["clubs"];
    for (std::size_t i = 0; i < clubs.size(); ++i) read_club(clubs[i], "clubs[" + std::to_string(i) + "]", seen);
    return std::move(list_);
  }

 private:
  void fail(const std::string& path, const std::string& what) {
    list_.errors.push_back(name_ + ": " + (path.empty() ? "" : path + ": ") + what);
  }

  // The index an entry names under key, within 0..count-1.
  std::optional<int> index(const json& entry, const char* key, int count, const std::string& path) {
    if (!entry.is_object()) return fail(path, "must be an object"), std::nullopt;
    if (!entry.contains(key)) return fail(path, std::string("has no \"") + key + "\""), std::nullopt;
    const std::optional<std::string> text = json_text(entry[key]);
    const std::optional<int> at = text ? index_in(*text, count) : std::nullopt;
    if (!at) fail(path + "." + key, (text ? "\"" + *text + "\"" : entry[key].dump()) + " is not in the file (" + range_of(count) + ")");
    return at;
  }

  // A field of the object at path; its messages name the field themselves.
  void add(int club, int slot, const Column* column, const json& value, const std::string& path) {
    const std::optional<std::string> text = json_text(value);
    if (!text) return fail(path + "." + std::string(column->name), "must be a string or a whole number");
    list_.edits.push_back({club, slot, column, *text, name_ + ": " + path});
  }

  void read_club(const json& entry, const std::string& path, std::map<int, std::string>& seen) {
    const std::optional<int> club = index(entry, "club", team_.records, path);
    if (!club) return;
    if (const auto [first, fresh] = seen.emplace(*club, path); !fresh)
      return fail(path, "club " + std::to_string(*club) + " given twice (first at " + first->second + ")");
    for (const auto& [key, value] : entry.items()) {
      if (key == "club") continue;
      if (key == "players") {
        read_players(*club, value, path + ".players");
      } else if (const Column* column = find_column(Owner::club, key)) {
        add(*club, -1, column, value, path);
      } else {
        fail(path + "." + key, "unknown field");
      }
    }
  }

  void read_players(int club, const json& players, const std::string& path) {
    if (!players.is_array()) return fail(path, "must be an array");
    std::map<int, std::string> seen;
    for (std::size_t i = 0; i < players.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      const std::optional<int> slot = index(players[i], "slot", teamdata::players_per_club, at);
      if (!slot) continue;
      if (const auto [first, fresh] = seen.emplace(*slot, at); !fresh) {
        fail(at, "slot " + std::to_string(*slot) + " given twice (first at " + first->second + ")");
        continue;
      }
      for (const auto& [key, value] : players[i].items()) {
        if (key == "slot" || key == "price_label") continue;
        if (const Column* column = find_column(Owner::player, key)) {
          add(club, *slot, column, value, at);
        } else {
          fail(at + "." + key, "unknown field");
        }
      }
    }
  }

  const Team& team_;
  const std::string& name_;
  EditList list_;
};

EditList json_edits(const Team& team, std::string_view text, const std::string& name) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& error) {
    EditList list;
    std::string what = error.what();
    const std::size_t colon = what.rfind(": ");
    list.errors.push_back(json_place(name, text, error.byte) + ": malformed JSON: " +
                          (colon == std::string::npos ? what : what.substr(colon + 2)));
    return list;
  }
  return JsonEdits(team, name).read(root);
}

bool looks_like_json(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '{';
}

// ---- [apply] --------------------------------------------------------------------------

// Copies the bits a field occupies from the encoded record into the file.
void write_field(const Column& column, int slot, const unsigned char* encoded, unsigned char* record) {
  for (const FieldBits& bits : field_bits(column, slot))
    record[bits.offset] = static_cast<unsigned char>((record[bits.offset] & ~bits.mask) | (encoded[bits.offset] & bits.mask));
}

struct Changed {
  const Column* column;
  int slot;
};

// Checks each edit of a club against its stored record and applies it to edited; returns
// the fields whose value changes.
std::vector<Changed> apply_edits(const teamdata::club_info& stored, const std::vector<const Edit*>& edits,
                                 teamdata::club_info& edited, std::vector<std::string>& errors) {
  std::vector<Changed> changed;
  for (const Edit* edit : edits) {
    const Column& column = *edit->column;
    if (column.kind == Kind::name && edit->text == value_text(column, stored, edit->slot)) continue;
    const Parsed parsed = parse_value(column, edit->text, stored, edit->slot);
    if (!parsed.error.empty()) {
      errors.push_back(edit->place + ": " + std::string(column.name) + ": " + parsed.error);
      continue;
    }
    if (column.kind != Kind::name && parsed.value == column.get(stored, edit->slot)) continue;
    apply_value(column, parsed, edited, edit->slot);
    changed.push_back({&column, edit->slot});
  }
  return changed;
}

void write_changes(const teamdata::club_info& edited, const std::vector<Changed>& changed, unsigned char* record) {
  std::array<unsigned char, teamdata::club_record_size> encoded;
  std::copy(record, record + encoded.size(), encoded.begin());
  teamdata::encode_club(edited, encoded.data());
  for (const Changed& change : changed) write_field(*change.column, change.slot, encoded.data(), record);
}

void reprice(const Team& team, std::vector<unsigned char>& bytes) {
  const Column& price = *find_column(Owner::player, "price");
  for (int k = 0; k < team.records; ++k) {
    unsigned char* record = bytes.data() + teamdata::club_offset(k);
    teamdata::club_info club{};
    teamdata::decode_club(record, club);
    std::vector<Changed> changed;
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      teamdata::speler_info& speler = club.speler[slot];
      if (speler.plaats == 0 || speler.waarde == teamdata::computed_price(speler)) continue;
      speler.waarde = teamdata::computed_price(speler);
      changed.push_back({&price, slot});
    }
    write_changes(club, changed, record);
  }
}

}  // namespace

ImportResult import_edits(const Team& team, std::string_view edits, const std::string& edits_name, bool reprice_after) {
  ImportResult result;
  EditList list = looks_like_json(edits) ? json_edits(team, edits, edits_name) : csv_edits(team, edits, edits_name);
  result.errors = std::move(list.errors);
  std::map<int, std::vector<const Edit*>> by_club;
  for (const Edit& edit : list.edits) by_club[edit.club].push_back(&edit);

  std::vector<unsigned char> bytes = team.bytes;
  for (const auto& [k, club_edits] : by_club) {
    const teamdata::club_info stored = club_at(team, k);
    teamdata::club_info edited = stored;
    const std::vector<Changed> changed = apply_edits(stored, club_edits, edited, result.errors);
    write_changes(edited, changed, bytes.data() + teamdata::club_offset(k));
  }
  if (!result.errors.empty()) return result;
  if (reprice_after) reprice(team, bytes);
  result.bytes = std::move(bytes);
  return result;
}

void reprice_file(const Team& team, std::vector<unsigned char>& bytes) { reprice(team, bytes); }

}  // namespace teams
