// The text team sheet on the 80x25 text screen, for printing with the print-screen key.
#pragma once

#include "teamdata/editor_state.h"

namespace display {

// Leaves graphics mode, prints the sheet of state.clubteller and waits for a key. The
// caller starts the graphics again and calls redraw_after_sheet.
void text_sheet(teamdata::EditorState& state);

}  // namespace display
