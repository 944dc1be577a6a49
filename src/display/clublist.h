// The club list: every loaded club with its division, and a frame moved with the arrows.
#pragma once

#include "display/team_state.h"

namespace display {

// Draws the list afresh with the cursor on the first club and reads keys until Enter
// (state.clubteller is the chosen club) or Escape; state.toets tells which.
void club_list(TeamView& state);

}  // namespace display
