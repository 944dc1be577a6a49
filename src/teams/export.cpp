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
std::string cell_text(const Column& column, const teamdata::club_info& club, int slot) {
  const std::string text = value_text(column, club, slot);
  return column.kind == Kind::name ? csv::to_text_cell(text) : text;
}

std::string players_csv(const Team& team) {
  std::vector<std::string> header = {"club", "club_name", "slot"};
  for (const std::string& name : names_of(player_columns())) header.push_back(name);
  std::string out = csv::row(header);
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      std::vector<std::string> fields = {std::to_string(k), csv::to_text_cell(name_text(club.naam)), std::to_string(slot)};
      for (const Column& column : player_columns()) fields.push_back(cell_text(column, club, slot));
      out += csv::row(fields);
    }
  }
  return out;
}

std::string clubs_csv(const Team& team) {
  std::vector<std::string> header = {"club"};
  for (const std::string& name : names_of(club_columns())) header.push_back(name);
  std::string out = csv::row(header);
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    std::vector<std::string> fields = {std::to_string(k)};
    for (const Column& column : club_columns()) fields.push_back(cell_text(column, club, -1));
    out += csv::row(fields);
  }
  return out;
}

// A value as JSON: numbers stay numbers, labels and names are strings.
ordered_json json_value(const Column& column, const teamdata::club_info& club, int slot) {
  std::string text = value_text(column, club, slot);
  if (column.kind == Kind::number) return column.get(club, slot);
  if (column.kind == Kind::code && text == std::to_string(column.get(club, slot))) return column.get(club, slot);
  return text;
}

std::string team_json(const Team& team) {
  ordered_json clubs = ordered_json::array();
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    ordered_json entry = {{"club", k}};
    for (const Column& column : club_columns()) entry[std::string(column.name)] = json_value(column, club, -1);
    ordered_json players = ordered_json::array();
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      ordered_json player = {{"slot", slot}};
      for (const Column& column : player_columns()) player[std::string(column.name)] = json_value(column, club, slot);
      players.push_back(std::move(player));
    }
    entry["players"] = std::move(players);
    clubs.push_back(std::move(entry));
  }
  const ordered_json root = {{"file", base_name(team.path)}, {"clubs", std::move(clubs)}};
  return root.dump(2) + "\n";
}

}  // namespace

std::string export_team(const Team& team, Format format) {
  switch (format) {
    case Format::csv_players:
      return players_csv(team);
    case Format::csv_clubs:
      return clubs_csv(team);
    case Format::json:
      return team_json(team);
  }
  return {};
}

}  // namespace teams
