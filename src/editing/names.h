// Typing a club, coach or player name in place on the team screen.
#pragma once

#include "editing/session.h"

namespace editing {

// Letters of the default names: "PT STARS", "SIR PT", "PT".
constexpr char name_tag[] = "PT";

enum class NameField { club, coach, player };

// Reads keys until Enter and stores the typed name in the field of club[clubteller]
// (the player of row state.cursor.y for NameField::player); returns true. Escape cancels: the
// field gets back every byte it had, is drawn again, and the result is false (no change).
// Extended keys are ignored.
bool name_entry(TeamSession& state, NameField field);

}  // namespace editing
