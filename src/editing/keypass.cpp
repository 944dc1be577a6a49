// The team screen's key pass.
//
// Sections:
//   [GRID]     the cursor grid: rows, columns, rectangles and value ranges as data
//   [FIELDS]   the stored byte under the cursor and the stepping rule
//   [KEYS]     which key codes do what
//   [PASS]     one pass: cursor, key or mouse, move, clear, dispatch
#include "editing/keypass.h"

#include <cstdint>
#include <string>

#include "display/teamscreen.h"
#include "editing/cheat.h"
#include "editing/clipboard.h"
#include "editing/grid.h"
#include "editing/mouse.h"
#include "editing/names.h"
#include "editing/redraw.h"
#include "editing/swap.h"
#include "editing/undo.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace editing {

namespace keys = platform::keys;

namespace {

using teamdata::ChangeKind;
using teamdata::club_info;
using teamdata::speler_info;

// ---------------------------------------------------------------------------------------
// [GRID] (the fields themselves are in grid.h)

void draw_rect(const Rect& r) { platform::rectangle(r.left, r.top, r.right, r.bottom); }

// ---------------------------------------------------------------------------------------
// [FIELDS]

bool on_player(const TeamSession& s) { return row_kind(s.cursor.y) == Row::player; }
bool on_nationality(const TeamSession& s) {
  return on_player(s) && s.cursor.x == nationality_column;
}

club_info& shown_club(TeamSession& s) { return s.country.club[s.screen.clubteller]; }
speler_info& player_under_cursor(TeamSession& s) { return shown_club(s).speler[s.cursor.y]; }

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

// The formation is redrawn at once: its dividers are not part of the row pass.
void step_formation(TeamSession& s, bool increase) {
  club_info& c = shown_club(s);
  step(reinterpret_cast<unsigned char&>(c.opstelling), formation_range, increase);
  display::lijn(c.opstelling);
  s.cursor.x = 0;
}

void step_player_value(TeamSession& s, bool increase) {
  step(player_byte(player_under_cursor(s), s.cursor.x), player_column(s.cursor.x).range, increase);
  if (s.cursor.x == nationality_column) show_nationality_number(s);
}

// ---------------------------------------------------------------------------------------
// [KEYS]
// An extended key is compared by its scan code, so one whose code equals a character
// below acts as that character.

enum class Key { increase, decrease, enter, swap, sheet, cheat, undo, redo, copy, paste, other };

struct KeyCode {
  uint8_t code;
  Key key;
};
constexpr KeyCode key_codes[] = {
    {'+', Key::increase}, {'=', Key::increase}, {keys::ctrl_up, Key::increase},
    {'-', Key::decrease}, {'_', Key::decrease}, {keys::ctrl_down, Key::decrease},
    {keys::enter, Key::enter},     {'c', Key::swap},     {'p', Key::sheet},
    {cheat_first_key, Key::cheat}, {undo_code, Key::undo}, {redo_code, Key::redo},
    {copy_code, Key::copy},        {paste_code, Key::paste},
};

Key classify(uint8_t code) {
  for (const KeyCode& k : key_codes) {
    if (k.code == code) return k.key;
  }
  return Key::other;
}

// The increase and decrease keys: a step, or on a name a new entry (increase only).
void change(TeamSession& s, bool increase) {
  switch (row_kind(s.cursor.y)) {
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
      if (s.cursor.x != name_column) {
        step_player_value(s, increase);
      } else if (increase) {
        name_entry(s, NameField::player);
      }
      return;
    case Row::kit:
      step(kit_byte(shown_club(s), s.cursor.x, s.cursor.y), kit_row(s.cursor.y).range, increase);
      return;
  }
}

void enter_key(TeamSession& s) {
  switch (row_kind(s.cursor.y)) {
    case Row::club_name: name_entry(s, NameField::club); return;
    case Row::coach: name_entry(s, NameField::coach); return;
    case Row::formation:
      display::lijn(shown_club(s).opstelling);
      s.cursor.x = 0;
      return;
    case Row::player:
      if (s.cursor.x == name_column) {
        name_entry(s, NameField::player);
      } else if (s.cursor.x == nationality_column) {
        show_nationality_number(s);
      }
      return;
    case Row::kit: return;
  }
}

void swap_key(TeamSession& s) {
  if (!on_player(s)) return;
  swap_press(s);
  if (s.cursor.x == name_column) s.cursor.x = nationality_column;
  if (s.cursor.x == nationality_column) show_nationality_number(s);
}

// The sequence needs the second key as the very next code; anything else is dropped,
// which for an extended key is only its leading 0.
void cheat_key(TeamSession& s) {
  if (platform::getch() == cheat_second_key) money_cheat(s);
  if (row_kind(s.cursor.y) == Row::formation) s.cursor.x = 0;
  if (on_nationality(s)) show_nationality_number(s);
}

// ---------------------------------------------------------------------------------------
// [PASS]

// On a kit row any column stands for home (-3 or less) or away.
Rect place_cursor(TeamSession& s) {
  if (row_kind(s.cursor.y) == Row::kit) s.cursor.x = is_home(s.cursor.x) ? home_column : away_column;
  Rect r = cursor_rect(s.cursor.x, s.cursor.y);
  platform::setcolor(4);
  draw_rect(r);
  return r;
}

// Returns whether the move was made.
bool try_move(TeamSession& s) {
  switch (s.toets) {
    case keys::up:
      if (s.cursor.y <= top_row) return false;
      --s.cursor.y;
      return true;
    case keys::down:
      if (s.cursor.y >= bottom_row) return false;
      ++s.cursor.y;
      return true;
    case keys::right:
      if (s.cursor.x >= last_column) return false;
      ++s.cursor.x;
      return true;
    case keys::left:
      if (s.cursor.x <= first_column) return false;
      --s.cursor.x;
      return true;
    default:
      return false;
  }
}

// A pass draws only what its key asks for: a move nothing, any other key the field under
// the cursor, which the key's action may change.
void clear_under_cursor(TeamSession& s, bool moved) {
  redraw_after(s, Edit::cursor_move);
  if (!moved) redraw_after(s, Edit::field, {s.cursor.x, s.cursor.y});
  platform::setcolor(7);
}

// The next key byte, or a mouse event that stands for a move here; other mouse events are
// passed over without a trace on the screen. A mouse event on the cursor's own field is
// the key it stands for, as if typed there.
platform::Input next_input(const TeamSession& s, std::optional<MouseMove>& move) {
  for (;;) {
    platform::Input input = platform::read_input();
    if (!input.mouse) return input;
    move = team_mouse(s, *input.mouse);
    if (!move) continue;
    if (move->cell.x != s.cursor.x || move->cell.y != s.cursor.y) return input;
    if (move->key != 0) return {move->key, std::nullopt};
  }
}

// A mouse move is a cursor move like an arrow's, however far it goes; the key it stands
// for is given back, so the next pass takes it as typed, on the cursor's new field.
void mouse_move(TeamSession& s, const MouseMove& move) {
  s.toets = 0;
  s.cursor.x = static_cast<int16_t>(move.cell.x);
  s.cursor.y = static_cast<int16_t>(move.cell.y);
  clear_under_cursor(s, true);
  if (move.key != 0) platform::ungetch(move.key);
}

// A key whose action may change the records: the change goes into the history.
template <typename Action>
void recorded(TeamSession& s, ChangeKind kind, Action action) {
  if (!s.undo.history) return action();
  const ChangeWatch watch = watch_change(s, kind);
  action();
  record_watched(s, watch);
}

}  // namespace

bool key_pass(TeamSession& state) {
  const Rect cursor = place_cursor(state);
  std::optional<MouseMove> move;
  const platform::Input input = next_input(state, move);
  clear_undo_note(state);
  platform::setcolor(0);
  draw_rect(cursor);
  if (input.mouse) {
    mouse_move(state, *move);
    return false;
  }
  state.toets = static_cast<uint8_t>(input.key);
  bool moved = false;
  if (state.toets == 0) {
    state.toets = static_cast<uint8_t>(platform::getch());
    moved = try_move(state);
  }
  clear_under_cursor(state, moved);

  switch (classify(state.toets)) {
    case Key::increase: recorded(state, ChangeKind::value, [&] { change(state, true); }); break;
    case Key::decrease: recorded(state, ChangeKind::value, [&] { change(state, false); }); break;
    case Key::enter: recorded(state, ChangeKind::value, [&] { enter_key(state); }); break;
    case Key::swap: recorded(state, ChangeKind::swap, [&] { swap_key(state); }); break;
    case Key::sheet: return true;
    case Key::cheat: recorded(state, ChangeKind::price, [&] { cheat_key(state); }); break;
    case Key::undo: undo_key(state); break;
    case Key::redo: redo_key(state); break;
    case Key::copy: copy_key(state); break;
    case Key::paste: recorded(state, ChangeKind::player_paste, [&] { paste_key(state); }); break;
    case Key::other: break;
  }
  return false;
}

}  // namespace editing
