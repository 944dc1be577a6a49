// Swapping two players, within one club or between clubs of the country.
#pragma once

#include "editing/session.h"

namespace editing {

// The swap key on player row state.cursor.y of club state.screen.clubteller: the first
// press takes the player, the second exchanges him with the player under the cursor.
void swap_press(TeamSession& state);

}  // namespace editing
