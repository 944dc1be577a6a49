// Leaving a country: the price step (unless the money cheat mode was used), the save
// question, and on yes the save next to the loaded file.
#pragma once

#include "teamdata/editor_state.h"

namespace teamdata {

// Runs the leave-country screen until the question is answered (and a save asked for has
// been made or given up). Raises platform::CloseRequest as getch does.
void leave_country(EditorState& state);

}  // namespace teamdata
