// The text team sheet on the 80x25 text screen, for printing with the print-screen key.
#pragma once

#include "display/team_state.h"

namespace display {

// Leaves graphics mode, prints the sheet of state.screen.clubteller and waits for a key. The
// caller starts the graphics again and calls redraw_after_sheet.
void text_sheet(TeamView& state);

// Writes the sheet of one club onto the text screen, cleared beforehand, with the two
// totals it shows: the team price in millions and the points.
void write_sheet(const teamdata::club_info& club, double textprijs, int textpunten);

}  // namespace display
