/*
 * Turns cursor positions of the team screen into pixel rectangles, and pixel positions back into
 * cursor positions. Both directions use the same tables: cursor_rect picks a rectangle by the kind
 * of row, and cell_at tries those rectangles in turn, so moving a field here moves its click area
 * too. The table lookups do not check their index, so callers must keep to the grid's rows and
 * columns.
 */
#include "editing/grid.h"

#include <string>

#include "platform/graphics.h"

namespace editing {

namespace {

using teamdata::club_info;

// The header rows' cursors do not depend on the column.
constexpr Rect header_cursor[3] = {
    {99, 0, 228, 9},    // club name
    {99, 8, 275, 18},   // coach
    {99, 23, 147, 33},  // formation
};
// The club name's text reaches one pixel further right than its cursor.
constexpr Rect club_name_clear = {99, 0, 229, 9};

// Indexed by column minus first_column, so the order must stay that of the columns. The name's {0,
// 0} is not used for stepping: change starts a name entry there.
constexpr PlayerColumn player_columns[] = {
    {0, 175, {0, 0}},      // -5 naam (text)
    {175, 201, {0, 152}},  // -4 nationaliteit
    {202, 224, {1, 16}},   // -3 rugnummer
    {233, 255, {0, 7}},    // -2 plaats
    {314, 355, {0, 2}},    // -1 kleur
    {367, 389, {0, 15}},   //  0 passing
    {407, 429, {0, 15}},   //  1 shooting
    {447, 469, {0, 15}},   //  2 heading
    {487, 509, {0, 15}},   //  3 tackling
    {527, 549, {0, 15}},   //  4 control
    {567, 589, {0, 15}},   //  5 speed
    {607, 629, {0, 15}},   //  6 finishing
};

// Kit rows 16..20; a cell spans pixel rows 10k+258 .. 10k+269.
constexpr int kit_home_left = 149, kit_home_right = 245;
constexpr int kit_away_left = 249, kit_away_right = 345;

// Entry 0 is row 16; each pairs the home and the away member that share one range.
constexpr KitRow kit_rows[] = {
    {&club_info::thuisshirt, &club_info::uitshirt, {0, 3}},
    {&club_info::eerstethuiskleur, &club_info::eersteuitkleur, {0, 9}},
    {&club_info::tweedethuiskleur, &club_info::tweedeuitkleur, {0, 9}},
    {&club_info::thuisbroek, &club_info::uitbroek, {0, 9}},
    {&club_info::thuissokken, &club_info::uitsokken, {0, 9}},
};

// All four edges count as inside, so pixel column 175 lies in both the name and the nationality.
bool inside(const Rect& r, int px, int py) {
  return px >= r.left && px <= r.right && py >= r.top && py <= r.bottom;
}

}  // namespace

Row row_kind(int y) {
  switch (y) {
    case -3: return Row::club_name;
    case -2: return Row::coach;
    case -1: return Row::formation;
    default: return y < teamdata::players_per_club ? Row::player : Row::kit;
  }
}

const PlayerColumn& player_column(int x) { return player_columns[x - first_column]; }
const KitRow& kit_row(int y) { return kit_rows[y - teamdata::players_per_club]; }
bool is_home(int x) { return x <= home_column; }

Rect cursor_rect(int x, int y) {
  switch (row_kind(y)) {
    case Row::club_name: return header_cursor[0];
    case Row::coach: return header_cursor[1];
    case Row::formation: return header_cursor[2];
    case Row::player: {
      const PlayerColumn& column = player_column(x);
      return row_cell(column.left, column.right, y);
    }
    case Row::kit: break;
  }
  // Row 16 covers pixel rows 418 to 429 and row 17 starts at 428, so neighbours overlap by two.
  return is_home(x) ? Rect{kit_home_left, 10 * y + 258, kit_home_right, 10 * y + 269}
                    : Rect{kit_away_left, 10 * y + 258, kit_away_right, 10 * y + 269};
}

Rect clear_rect(int x, int y) {
  return row_kind(y) == Row::club_name ? club_name_clear : cursor_rect(x, y);
}

Rect player_row_rect(int row) { return row_cell(0, 679, row); }

// With {1, 16}, 16 steps up to 1 and 1 steps down to 16. With {0, 15}, a stray 200 climbs to 255
// and then becomes 0, back in range.
void step(unsigned char& value, Range range, bool increase) {
  if (increase) {
    value = value == range.top ? range.bottom : static_cast<unsigned char>(value + 1);
  } else {
    value = value == range.bottom ? range.top : static_cast<unsigned char>(value - 1);
  }
}

// Neighbouring cursors share their edge pixels; the field tried first takes them.
std::optional<Cell> cell_at(int px, int py, int x) {
  // Header rectangles ignore the column, so x is passed through and comes back unchanged in the
  // cell.
  for (int y = top_row; y < 0; ++y) {
    if (inside(cursor_rect(x, y), px, py)) return Cell{x, y};
  }
  for (int y = 0; y <= bottom_row; ++y) {
    const bool kit = row_kind(y) == Row::kit;
    for (int column = kit ? home_column : first_column; column <= (kit ? away_column : last_column); ++column) {
      if (inside(cursor_rect(column, y), px, py)) return Cell{column, y};
    }
  }
  // Gaps between fields end here, such as pixel columns 256 to 313 of a player row, where the
  // price stands.
  return std::nullopt;
}

// Row 0 covers pixel rows 77 to 89 and row 1 starts at 97, so 93 belongs to no row.
std::optional<int> player_row_at(int py) {
  for (int row = 0; row < teamdata::players_per_club; ++row) {
    if (inside(player_row_rect(row), 0, py)) return row;
  }
  return std::nullopt;
}

void clear_bar(const Rect& r) {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(r.left, r.top, r.right, r.bottom);
}

// Needs the cursor on a player row, as cursor.y picks the player. The bar removes the old digits
// first, or a 9 drawn after a 10 would leave the 0 standing.
void show_nationality_number(const TeamSession& s) {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(183, 55, 205, 62);
  platform::setcolor(7);
  platform::outtextxy(183, 56, std::to_string(s.country.club[s.screen.clubteller].speler[s.cursor.y].nationaliteit));
}

}  // namespace editing
