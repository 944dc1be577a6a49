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
  speler_info& current = state.club[state.clubteller].speler[state.y];
  if (state.algedrukt == 0) {
    state.ywissel = state.y;
    state.clubwissel = state.clubteller;
    teamdata::move_player(state.wisselen, current);
    state.algedrukt = 1;
    return;
  }
  // The first slot gets the second player as he is now, the current slot the first player
  // as he was at the first press, so a press on the first player's own slot undoes any
  // edit made in between.
  teamdata::move_player(state.club[state.clubwissel].speler[state.ywissel], current);
  teamdata::move_player(current, state.wisselen);
  state.algedrukt = 0;

  clear_row(state.ywissel);  // on the shown screen, even when that player is in another club
  clear_row(state.y);
  display::redraw_rows(state);
}

}  // namespace editing
