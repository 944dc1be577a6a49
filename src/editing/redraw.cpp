/*
 * Turns each kind of edit into a cleared area plus raised switches for the next row pass, or hands
 * the drawing to display.
 */
#include "editing/redraw.h"

#include "display/teamscreen.h"

namespace editing {

// Only cursor_move lowers switches, so calling it after another edit in one pass cancels that
// edit's drawing; player_row and club go through display instead.
void redraw_after(TeamSession& state, Edit edit, Cell at) {
  display::TeamScreen& screen = state.screen;
  const bool player = row_kind(at.y) == Row::player;
  switch (edit) {
    case Edit::cursor_move:
      screen.verandering = 0;
      screen.getalver = 0;
      screen.natver = 0;
      return;
    case Edit::field:
      clear_bar(clear_rect(at.x, at.y));
      screen.verandering = 1;
      if (player && at.x >= 0) screen.getalver = 1;
      if (player && at.x == nationality_column) screen.natver = 1;
      return;
    case Edit::price:
      clear_bar(price_cell(at.y));
      screen.verandering = 1;
      return;
    case Edit::player_row:
      clear_bar(player_row_rect(at.y));
      display::redraw_rows(screen);
      return;
    case Edit::club:
      display::team_screen_entry(state);
      return;
  }
}

}  // namespace editing
