// The team screen's key pass: cursor, value stepping, and the entry points of name entry,
// player swap and the money cheat mode.
#pragma once

#include "editing/session.h"

namespace editing {

// One key pass of a team-screen cycle. Returns true when the key asks for the text
// sheet ("p"), which the caller shows; state.toets is 27 when the screen is to end.
bool key_pass(TeamSession& state);

}  // namespace editing
