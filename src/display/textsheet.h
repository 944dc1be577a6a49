// The text team sheet on the 80x25 text screen, for printing with the print-screen key.
#pragma once

#include "display/team_state.h"

namespace display {

// Leaves graphics mode, shows the sheet of state.screen.clubteller (teamdata/sheet.h) and
// waits for a key. The caller starts the graphics again and calls redraw_after_sheet.
void text_sheet(TeamView& state);

}  // namespace display
