// The player swap. Everything about a player moves except his shirt number, which belongs
// to the row.
#include "editing/swap.h"

#include "editing/redraw.h"
#include "teamdata/moves.h"

namespace editing {

using teamdata::speler_info;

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

  // The first row is cleared on the shown screen, even when that player is in another club.
  redraw_after(state, Edit::player_row, {state.cursor.x, state.swap.ywissel});
  redraw_after(state, Edit::player_row, {state.cursor.x, state.cursor.y});
}

}  // namespace editing
