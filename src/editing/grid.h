// The team screen's cursor grid: its rows and columns, the field and the cursor rectangle
// of each position, and which position a screen position falls on. Shared by
// the key pass, undo and redo, and the mouse.
#pragma once

#include <cstdint>
#include <optional>

#include "editing/session.h"
#include "teamdata/fields.h"

namespace editing {

// Rows: -3 club name, -2 coach, -1 formation, 0..15 players, 16..20 kit.
// Columns on a player row: -5 name, -4 nationality, -3 shirt number, -2 position,
// -1 skin/hair, 0..6 the seven skills. A kit row has only -3 (home) and -2 (away).
constexpr int top_row = -3;
constexpr int bottom_row = 20;
constexpr int first_column = -5;
constexpr int last_column = 6;
constexpr int home_column = -3;
constexpr int away_column = -2;
constexpr int name_column = -5;
constexpr int nationality_column = -4;

struct Rect {
  int left, top, right, bottom;
};

enum class Row { club_name, coach, formation, player, kit };
Row row_kind(int y);

// A stored byte steps between these two ends, found by equality on the byte.
struct Range {
  uint8_t bottom, top;
};
// The ends of a field's range (teamdata/fields.h) as bytes.
Range key_range(const teamdata::Field& field);

// The cell of player row r (0..15) between two pixel columns: pixel rows 20r+77 .. 20r+89.
constexpr Rect row_cell(int left, int right, int row) { return {left, 20 * row + 77, right, 20 * row + 89}; }
// Where a player's price label stands in his row.
constexpr Rect price_cell(int row) { return row_cell(262, 305, row); }

// Player-row columns -5..6, each a row_cell, and the field each edits.
struct PlayerColumn {
  int left, right;
  teamdata::PlayerField field;
};
const PlayerColumn& player_column(int x);

// The field of every position of the grid: a header row's whatever the column, a kit
// row's home field for column -3 or less, else its away field.
const teamdata::Field& field_at(int x, int y);

// One step with wrap-around at the ends. A value outside the range never equals an end,
// so it walks by one (in 8-bit arithmetic) until it is back inside.
void step(unsigned char& value, Range range, bool increase);

bool is_home(int x);
// The cursor rectangle of a field, and the area cleared before it is drawn again.
Rect cursor_rect(int x, int y);
Rect clear_rect(int x, int y);
// A player's whole screen row, as a swap clears it.
Rect player_row_rect(int row);

// The field whose cursor rectangle holds screen position (px, py), as a cursor column and
// row; on a header row the column stays `x`, as the arrows leave it there.
struct Cell {
  int x, y;
};
std::optional<Cell> cell_at(int px, int py, int x);
// The player row whose whole screen row holds pixel row py.
std::optional<int> player_row_at(int py);

// The drawings every change of a field shares: the area cleared with an empty fill, so the
// next row pass draws the field afresh; the nationality code of the cursor's player beside
// the "nr." caption.
void clear_bar(const Rect& r);
void show_nationality_number(const TeamSession& s);

}  // namespace editing
