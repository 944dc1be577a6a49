// The player swap. Everything about a player moves except his shirt number, which belongs
// to the row.
#include "editing/swap.h"

#include "editing/grid.h"
#include "teamdata/moves.h"

namespace editing {
namespace {

using teamdata::speler_info;

// A whole screen row, skills and price included.
void clear_row(int row) { clear_bar(player_row_rect(row)); }

}  // namespace

void swap_press(TeamSession& state) {
  speler_info& current = state.country.club[state.screen.clubteller].speler[state.cursor.y];
  if (state.swap.algedrukt == 0) {
    state.swap.ywissel = state.cursor.y;
    state.swap.clubwissel = state.screen.clubteller;
    teamdata::move_player(state.swap.wisselen, current);
    state.swap.algedrukt = 1;
    return;
  }
  // The first slot gets the second player as he is now, the current slot the first player
  // as he was at the first press, so a press on the first player's own slot undoes any
  // edit made in between.
  teamdata::move_player(state.country.club[state.swap.clubwissel].speler[state.swap.ywissel], current);
  teamdata::move_player(current, state.swap.wisselen);
  state.swap.algedrukt = 0;

  clear_row(state.swap.ywissel);  // on the shown screen, even when that player is in another club
  clear_row(state.cursor.y);
  display::redraw_rows(state.screen);
}

}  // namespace editing
