#include "teams/export.h"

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

// A value as a CSV cell: a name kept from being read as a formula.
std::string cell_text(const Column& column, const teamdata::club_info& club, int slot, bool price_labels) {
  const std::string text = value_text(column, club, slot, price_labels);
  return column.kind == Kind::name ? csv::to_text_cell(text) : text;
}

std::string players_csv(const Team& team, const ExportStyle& style) {
  std::string out = csv::row(csv_header(Format::csv_players), style.delimiter);
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      std::vector<std::string> fields = {std::to_string(k), csv::to_text_cell(name_text(club.naam)), std::to_string(slot)};
      for (const Column& column : player_columns()) fields.push_back(cell_text(column, club, slot, style.price_labels));
      out += csv::row(fields, style.delimiter);
    }
  }
  return out;
}

std::string clubs_csv(const Team& team, const ExportStyle& style) {
  std::string out = csv::row(csv_header(Format::csv_clubs), style.delimiter);
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    std::vector<std::string> fields = {std::to_string(k)};
    for (const Column& column : club_columns()) fields.push_back(cell_text(column, club, -1, false));
    out += csv::row(fields, style.delimiter);
  }
  return out;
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
  switch (format) {
    case Format::csv_players:
      return players_csv(team, style);
    case Format::csv_clubs:
      return clubs_csv(team, style);
    case Format::json:
      return team_json(team, style.price_labels);
  }
  return {};
}

}  // namespace teams
