// The export: one row a player or one row a club as CSV, or the whole file as JSON.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "teams/columns.h"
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
// The rows of CSV exports without their header, appended to one text: each row begun by a
// prefix (the file column of the whole game's export). The cell of each number or code is
// worked out on its first use and kept, as the clubs of the game share few values.
class CsvRows {
 public:
  CsvRows(Format format, const ExportStyle& style);  // format: csv_players or csv_clubs
  void append(const Team& team, std::string_view prefix, std::string& out);
  // The same, with where each row ends in out.
  void append(const Team& team, std::string_view prefix, std::string& out, std::vector<std::size_t>* row_ends);

 private:
  // Every value a field of a record holds (signed and unsigned bytes), from lowest_value.
  static constexpr int lowest_value = -128;
  static constexpr std::size_t cell_values = 384;
  static constexpr std::size_t row_room = 2048, copy_block = 16;
  struct Cell {
    std::uint32_t at = 0, size = 0;  // in texts_; size 0: not made yet
  };

  // A cell made by the column's own text functions, kept in texts_ when keep is given.
  std::string_view slow_cell(const Column& column, const teamdata::club_info& club, int slot, Cell* keep);
  void append_fields(const teamdata::club_info& club, int slot, std::string& out);

  ExportStyle style_;
  bool players_;
  std::span<const Column> columns_;
  std::vector<Cell> cells_;  // a column's cells_values entries after another's
  std::string texts_;
  std::string scratch_, row_start_;
};

}  // namespace teams
