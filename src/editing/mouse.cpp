/*
 * Translates a mouse event into a target cell and a key, using the hit tests of the grid. It only
 * reads the session; key_pass moves the cursor and sees to it that the key is taken on the new
 * field.
 */
#include "editing/mouse.h"

#include "platform/keys.h"

namespace editing {

namespace {

using platform::MouseAction;

bool on_name(const Cell& c) {
  const Row row = row_kind(c.y);
  return row == Row::club_name || row == Row::coach || (row == Row::player && c.x == name_column);
}

std::optional<MouseMove> click(const TeamSession& s, int px, int py) {
  const std::optional<Cell> cell = cell_at(px, py, s.cursor.x);
  // Tested before the check for a missing cell, so a click in a gap between fields still completes
  // the swap; the cursor then keeps its column.
  if (s.swap.algedrukt == 1) {
    if (const std::optional<int> row = player_row_at(py)) {
      const bool on_row = cell && cell->y == *row;
      return MouseMove{on_row ? *cell : Cell{s.cursor.x, *row}, 'c'};
    }
  }
  if (!cell) return std::nullopt;
  return MouseMove{*cell, on_name(*cell) ? platform::keys::enter : 0};
}

std::optional<MouseMove> wheel(const TeamSession& s, int px, int py, int key) {
  const std::optional<Cell> cell = cell_at(px, py, s.cursor.x);
  // Names are left out because "+" on a name would start a name entry.
  if (!cell || on_name(*cell)) return std::nullopt;
  return MouseMove{*cell, key};
}

}  // namespace

std::optional<MouseMove> team_mouse(const TeamSession& state, const platform::MouseEvent& event) {
  switch (event.action) {
    case MouseAction::click: return click(state, event.x, event.y);
    case MouseAction::wheel_up: return wheel(state, event.x, event.y, '+');
    case MouseAction::wheel_down: return wheel(state, event.x, event.y, '-');
    case MouseAction::double_click: break;
  }
  return std::nullopt;
}

}  // namespace editing
