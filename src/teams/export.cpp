#include "teams/export.h"

#include <array>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "teams/columns.h"
#include "teams/csv.h"

namespace teams {

namespace {

using nlohmann::ordered_json;

std::vector<std::string> names_of(std::span<const Column> columns) {
  std::vector<std::string> names;
  for (const Column& column : columns) names.emplace_back(column.name);
  return names;
}

void append_number(std::string& out, int value) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A value appended as a CSV cell: a name kept from being read as a formula, quoted where
// it needs it.
void append_cell(std::string& out, const Column& column, const teamdata::club_info& club, int slot, bool price_labels,
                 char delimiter) {
  const std::size_t start = out.size();
  append_value_text(out, column, club, slot, price_labels);
  if (column.kind == Kind::name) csv::mark_text_cell(out, start);
  csv::quote_field(out, start, delimiter);
}

// A value as JSON: numbers stay numbers, labels and names are strings.
ordered_json json_value(const Column& column, const teamdata::club_info& club, int slot, bool price_labels) {
  std::string text = value_text(column, club, slot, price_labels);
  if (column.kind == Kind::number && text == std::to_string(column.get(club, slot))) return column.get(club, slot);
  if (column.kind == Kind::number) return text;
  if (column.kind == Kind::code && text == std::to_string(column.get(club, slot))) return column.get(club, slot);
  return text;
}

std::string team_json(const Team& team, bool price_labels) {
  ordered_json clubs = ordered_json::array();
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    ordered_json entry = {{"club", k}};
    for (const Column& column : club_columns()) entry[std::string(column.name)] = json_value(column, club, -1, false);
    ordered_json players = ordered_json::array();
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      ordered_json player = {{"slot", slot}};
      for (const Column& column : player_columns()) player[std::string(column.name)] = json_value(column, club, slot, price_labels);
      players.push_back(std::move(player));
    }
    entry["players"] = std::move(players);
    clubs.push_back(std::move(entry));
  }
  const ordered_json root = {{"file", base_name(team.path)}, {"clubs", std::move(clubs)}};
  return root.dump(2) + "\n";
}

}  // namespace

std::span<const std::string_view> key_columns(Format format) {
  static constexpr std::string_view players[] = {"club", "club_name", "slot"};
  return format == Format::csv_players ? std::span(players) : std::span(players, 1);
}

std::vector<std::string> csv_header(Format format) {
  std::vector<std::string> header(key_columns(format).begin(), key_columns(format).end());
  for (const std::string& name : names_of(format == Format::csv_players ? player_columns() : club_columns()))
    header.push_back(name);
  return header;
}

std::string export_team(const Team& team, Format format) { return export_team(team, format, ExportStyle{}); }

std::string export_team(const Team& team, Format format, const ExportStyle& style) {
  if (format == Format::json) return team_json(team, style.price_labels);
  std::string out = csv::row(csv_header(format), style.delimiter);
  CsvRows(format, style).append(team, "", out);
  return out;
}

CsvRows::CsvRows(Format format, const ExportStyle& style)
    : style_(style), players_(format == Format::csv_players), columns_(players_ ? player_columns() : club_columns()),
      cells_(columns_.size() * cell_values) {}

std::string_view CsvRows::slow_cell(const Column& column, const teamdata::club_info& club, int slot, Cell* keep) {
  scratch_.clear();
  append_cell(scratch_, column, club, slot, style_.price_labels, style_.delimiter);
  if (keep == nullptr) return scratch_;
  *keep = {static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(scratch_.size())};
  texts_ += scratch_;
  texts_.append(copy_block, '\0');  // room for the block copy
  return {texts_.data() + keep->at, keep->size};
}

void CsvRows::append(const Team& team, std::string_view prefix, std::string& out) { append(team, prefix, out, nullptr); }

void CsvRows::append(const Team& team, std::string_view prefix, std::string& out, std::vector<std::size_t>* row_ends) {
  const char delimiter = style_.delimiter;
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    // What the club's rows begin with.
    row_start_.assign(prefix);
    append_number(row_start_, k);
    if (!players_) {
      out += row_start_;
      append_fields(club, -1, out);
      if (row_ends != nullptr) row_ends->push_back(out.size());
      continue;
    }
    row_start_ += delimiter;
    append_cell(row_start_, *find_column(Owner::club, "name"), club, -1, false, delimiter);
    row_start_ += delimiter;
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      out += row_start_;
      append_number(out, slot);
      append_fields(club, slot, out);
      if (row_ends != nullptr) row_ends->push_back(out.size());
    }
  }
}

void CsvRows::append_fields(const teamdata::club_info& club, int slot, std::string& out) {
  // The row is put together here and appended whole. Its cells are a few bytes each: a
  // kept cell is copied as one block of copy_block bytes (texts_ has them behind each).
  char row[row_room + copy_block];
  char* at = row;
  const char delimiter = style_.delimiter;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const Column& column = columns_[c];
    std::string_view text;
    bool kept = false;
    if (column.kind == Kind::name) {
      const std::optional<std::string_view> ascii = ascii_name_text(column.field(const_cast<teamdata::club_info&>(club), slot));
      const bool plain = ascii && !csv::needs_text_mark(*ascii) && !csv::needs_quotes(*ascii, delimiter);
      text = plain ? *ascii : slow_cell(column, club, slot, nullptr);
    } else {
      const std::size_t value = static_cast<std::size_t>(column.get(club, slot) - lowest_value);
      Cell* cell = value < cell_values ? &cells_[c * cell_values + value] : nullptr;
      kept = cell != nullptr;
      text = kept && cell->size != 0 ? std::string_view(texts_.data() + cell->at, cell->size) : slow_cell(column, club, slot, cell);
    }
    if (text.size() + 1 > static_cast<std::size_t>(row + row_room - at)) {
      out.append(row, static_cast<std::size_t>(at - row));
      at = row;
    }
    if (text.size() + 1 > row_room) {
      out += delimiter;
      out += text;
      continue;
    }
    *at++ = delimiter;
    if (kept && text.size() <= copy_block) std::memcpy(at, text.data(), copy_block);  // a fixed size: no call
    else std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  out.append(row, static_cast<std::size_t>(at - row));
  out += "\r\n";
}

}  // namespace teams
