// The team screen: the fixed frame, the formation dividers, and the drawing part of each
// cycle (row pass, points total, team price total).
#pragma once

#include <cstdint>

#include "display/team_state.h"

namespace display {

// Every fixed item of the screen; leaves colour 7 and horizontal text set.
void clubscherm();
// The two formation dividers for a formation code; leaves colour 1 set.
void lijn(int8_t opstelling);
// Entering the team screen for state.screen.clubteller: screen cleared, header values,
// clubscherm, lijn, cursor at (0, 0), switches set.
void team_screen_entry(TeamView& state);
// The drawing part of one cycle, as the switches ask.
void draw_cycle(TeamView& state);
// After the text sheet, on a freshly started graphics screen: clubscherm, lijn, and the
// switches set so the next cycle draws everything again.
void redraw_after_sheet(TeamView& state);

}  // namespace display
