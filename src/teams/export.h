// The export: one row a player or one row a club as CSV, or the whole file as JSON.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "teams/team.h"

namespace teams {

enum class Format { csv_players, csv_clubs, json };

// How a CSV is written: the delimiter, and prices as their labels instead of their codes.
struct ExportStyle {
  char delimiter = ',';
  bool price_labels = false;
};

// The columns a CSV of this format starts with, which name the record rather than hold a
// field: club, and for the players' club_name and slot.
std::span<const std::string_view> key_columns(Format format);
// The header of a CSV of this format: its key columns, then the columns of the table.
std::vector<std::string> csv_header(Format format);

std::string export_team(const Team& team, Format format);
std::string export_team(const Team& team, Format format, const ExportStyle& style);

}  // namespace teams
