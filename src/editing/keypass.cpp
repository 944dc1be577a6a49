// The team screen's key pass.
//
// Sections:
//   [GRID]     the cursor grid: rows, columns, rectangles and value ranges as data
//   [FIELDS]   the stored byte under the cursor and the stepping rule
//   [KEYS]     which key codes do what
//   [PASS]     one pass: cursor, key, move, clear, dispatch
#include "editing/keypass.h"

#include <cstdint>
#include <string>

#include "display/teamscreen.h"
#include "editing/cheat.h"
#include "editing/names.h"
#include "editing/swap.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace editing {

namespace keys = platform::keys;

namespace {

using teamdata::club_info;
using teamdata::EditorState;
using teamdata::speler_info;

// ---------------------------------------------------------------------------------------
// [GRID]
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

Row row_kind(int y) {
  switch (y) {
    case -3: return Row::club_name;
    case -2: return Row::coach;
    case -1: return Row::formation;
    default: return y < teamdata::players_per_club ? Row::player : Row::kit;
  }
}

// The header rows' cursors do not depend on the column.
constexpr Rect header_cursor[3] = {
    {99, 0, 228, 9},    // club name
    {99, 8, 275, 18},   // coach
    {99, 23, 147, 33},  // formation
};
// The club name's text reaches one pixel further right than its cursor.
constexpr Rect club_name_clear = {99, 0, 229, 9};

// A stored byte steps between these two ends, found by equality on the byte.
struct Range {
  uint8_t bottom, top;
};

// Player-row columns -5..6; a cell spans pixel rows 20r+77 .. 20r+89.
struct PlayerColumn {
  int left, right;
  Range range;  // unused for the name
};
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

struct KitRow {
  int8_t club_info::*home;
  int8_t club_info::*away;
  Range range;
};
constexpr KitRow kit_rows[] = {
    {&club_info::thuisshirt, &club_info::uitshirt, {0, 3}},
    {&club_info::eerstethuiskleur, &club_info::eersteuitkleur, {0, 9}},
    {&club_info::tweedethuiskleur, &club_info::tweedeuitkleur, {0, 9}},
    {&club_info::thuisbroek, &club_info::uitbroek, {0, 9}},
    {&club_info::thuissokken, &club_info::uitsokken, {0, 9}},
};

constexpr Range formation_range = {0, 11};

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
      return {column.left, 20 * y + 77, column.right, 20 * y + 89};
    }
    case Row::kit: break;
  }
  return is_home(x) ? Rect{kit_home_left, 10 * y + 258, kit_home_right, 10 * y + 269}
                    : Rect{kit_away_left, 10 * y + 258, kit_away_right, 10 * y + 269};
}

Rect clear_rect(int x, int y) {
  return row_kind(y) == Row::club_name ? club_name_clear : cursor_rect(x, y);
}

void draw_rect(const Rect& r) { platform::rectangle(r.left, r.top, r.right, r.bottom); }

void clear_bar(const Rect& r) {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(r.left, r.top, r.right, r.bottom);
}

// ---------------------------------------------------------------------------------------
// [FIELDS]

bool on_player(const EditorState& s) { return row_kind(s.y) == Row::player; }
bool on_skill(const EditorState& s) { return on_player(s) && s.x >= 0; }
bool on_nationality(const EditorState& s) {
  return on_player(s) && s.x == nationality_column;
}

club_info& shown_club(EditorState& s) { return s.club[s.clubteller]; }
speler_info& player_under_cursor(EditorState& s) { return shown_club(s).speler[s.y]; }

// The stored byte of player column x (-4..6). The fields are 8-bit codes; stepping works
// on the byte whatever its signedness.
unsigned char& player_byte(speler_info& p, int x) {
  static constexpr int8_t speler_info::*signed_fields[] = {
      &speler_info::rugnummer, &speler_info::plaats,   &speler_info::kleur,
      &speler_info::passing,   &speler_info::shooting, &speler_info::heading,
      &speler_info::tackling,  &speler_info::control,  &speler_info::speed,
      &speler_info::finishing,
  };
  if (x == nationality_column) return p.nationaliteit;
  return reinterpret_cast<unsigned char&>(p.*signed_fields[x + 3]);
}

unsigned char& kit_byte(club_info& c, int x, int y) {
  const KitRow& row = kit_row(y);
  return reinterpret_cast<unsigned char&>(c.*(is_home(x) ? row.home : row.away));
}

// One step with wrap-around at the ends. A value outside the range never equals an end,
// so it walks by one (in 8-bit arithmetic) until it is back inside.
void step(unsigned char& value, Range range, bool increase) {
  if (increase) {
    value = value == range.top ? range.bottom : static_cast<unsigned char>(value + 1);
  } else {
    value = value == range.bottom ? range.top : static_cast<unsigned char>(value - 1);
  }
}

// The code of the nationality under the cursor, beside the "nr." caption.
void show_nationality_number(EditorState& s) {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(183, 55, 205, 62);
  platform::setcolor(7);
  platform::outtextxy(183, 56, std::to_string(player_under_cursor(s).nationaliteit));
}

// The formation is redrawn at once: its dividers are not part of the row pass.
void step_formation(EditorState& s, bool increase) {
  club_info& c = shown_club(s);
  step(reinterpret_cast<unsigned char&>(c.opstelling), formation_range, increase);
  display::lijn(c.opstelling);
  s.x = 0;
}

void step_player_value(EditorState& s, bool increase) {
  step(player_byte(player_under_cursor(s), s.x), player_column(s.x).range, increase);
  if (s.x == nationality_column) {
    s.natver = 1;
    show_nationality_number(s);
  } else if (s.x >= 0) {
    s.getalver = 1;
  }
}

// ---------------------------------------------------------------------------------------
// [KEYS]
// An extended key is compared by its scan code, so one whose code equals a character
// below acts as that character.

enum class Key { increase, decrease, enter, swap, sheet, cheat, other };

struct KeyCode {
  uint8_t code;
  Key key;
};
constexpr KeyCode key_codes[] = {
    {'+', Key::increase}, {'=', Key::increase}, {keys::ctrl_up, Key::increase},
    {'-', Key::decrease}, {'_', Key::decrease}, {keys::ctrl_down, Key::decrease},
    {keys::enter, Key::enter},     {'c', Key::swap},     {'p', Key::sheet},
    {cheat_first_key, Key::cheat},
};

Key classify(uint8_t code) {
  for (const KeyCode& k : key_codes) {
    if (k.code == code) return k.key;
  }
  return Key::other;
}

// The increase and decrease keys: a step, or on a name a new entry (increase only).
void change(EditorState& s, bool increase) {
  switch (row_kind(s.y)) {
    case Row::club_name:
      if (increase) name_entry(s, NameField::club);
      return;
    case Row::coach:
      if (increase) name_entry(s, NameField::coach);
      return;
    case Row::formation:
      step_formation(s, increase);
      return;
    case Row::player:
      if (s.x != name_column) {
        step_player_value(s, increase);
      } else if (increase) {
        name_entry(s, NameField::player);
      }
      return;
    case Row::kit:
      step(kit_byte(shown_club(s), s.x, s.y), kit_row(s.y).range, increase);
      return;
  }
}

void enter_key(EditorState& s) {
  switch (row_kind(s.y)) {
    case Row::club_name: name_entry(s, NameField::club); return;
    case Row::coach: name_entry(s, NameField::coach); return;
    case Row::formation:
      display::lijn(shown_club(s).opstelling);
      s.x = 0;
      return;
    case Row::player:
      if (s.x == name_column) {
        name_entry(s, NameField::player);
      } else if (s.x == nationality_column) {
        show_nationality_number(s);
      }
      return;
    case Row::kit: return;
  }
}

void swap_key(EditorState& s) {
  if (!on_player(s)) return;
  swap_press(s);
  if (s.x == name_column) s.x = nationality_column;
  if (s.x == nationality_column) show_nationality_number(s);
}

// The sequence needs the second key as the very next code; anything else is dropped,
// which for an extended key is only its leading 0.
void cheat_key(EditorState& s) {
  if (platform::getch() == cheat_second_key) money_cheat(s);
  if (row_kind(s.y) == Row::formation) s.x = 0;
  if (on_nationality(s)) show_nationality_number(s);
}

// ---------------------------------------------------------------------------------------
// [PASS]

// On a kit row any column stands for home (-3 or less) or away.
Rect place_cursor(EditorState& s) {
  if (row_kind(s.y) == Row::kit) s.x = is_home(s.x) ? home_column : away_column;
  Rect r = cursor_rect(s.x, s.y);
  platform::setcolor(4);
  draw_rect(r);
  return r;
}

// Returns whether the move was made.
bool try_move(EditorState& s) {
  switch (s.toets) {
    case keys::up:
      if (s.y <= top_row) return false;
      --s.y;
      return true;
    case keys::down:
      if (s.y >= bottom_row) return false;
      ++s.y;
      return true;
    case keys::right:
      if (s.x >= last_column) return false;
      ++s.x;
      return true;
    case keys::left:
      if (s.x <= first_column) return false;
      --s.x;
      return true;
    default:
      return false;
  }
}

// The cell under the cursor is cleared so that the next row pass draws it afresh; the
// pass skips skills and nationalities unless asked, so the switches follow the cell.
void clear_under_cursor(EditorState& s) {
  bool cleared = s.verandering == 1;
  if (cleared) clear_bar(clear_rect(s.x, s.y));
  platform::setcolor(7);
  s.getalver = cleared && on_skill(s) ? 1 : 0;
  s.natver = cleared && on_nationality(s) ? 1 : 0;
}

}  // namespace

bool key_pass(EditorState& state) {
  const Rect cursor = place_cursor(state);
  state.toets = static_cast<uint8_t>(platform::getch());
  platform::setcolor(0);
  draw_rect(cursor);
  state.verandering = 1;
  if (state.toets == 0) {
    state.toets = static_cast<uint8_t>(platform::getch());
    if (try_move(state)) state.verandering = 0;
  }
  clear_under_cursor(state);

  switch (classify(state.toets)) {
    case Key::increase: change(state, true); break;
    case Key::decrease: change(state, false); break;
    case Key::enter: enter_key(state); break;
    case Key::swap: swap_key(state); break;
    case Key::sheet: return true;
    case Key::cheat: cheat_key(state); break;
    case Key::other: break;
  }
  return false;
}

}  // namespace editing
