// What the club list and the team screen keep between their steps: the key and the
// cursor, the team screen's switches and totals, and the two beside the loaded country as
// the drawing stations take them.
#pragma once

#include <cstdint>

#include "teamdata/country.h"

namespace display {

struct Cursor {
  uint8_t toets = 0;       // last key byte (after a 0: the scan code)
  int16_t x = 0;           // cursor: pixel corner in the menu and the club list,
  int16_t y = 0;           //   column and row code on the team screen
  int16_t y2 = 0;          // row counter of screen drawing
  int16_t clubteller = 0;  // club on the team screen
};

struct TeamScreen {
  int16_t verandering = 0;   // run the row pass and redraw the points total
  int16_t getalver = 0;      // the row pass includes the skill values
  int16_t natver = 0;        // the row pass includes the nationality labels
  int16_t eenkeerprijs = 0;  // the team price total has been drawn on this screen
  int16_t totaalpunten = 0;
  double teamwaarde = 0.0;   // in millions
  int16_t textpunten = 0;    // totals as last drawn, for the text sheet
  double textprijs = 0.0;
};

// The next row pass draws every row whole, skills and nationalities included.
inline void redraw_rows(TeamScreen& screen) {
  screen.verandering = 1;
  screen.natver = 1;
  screen.getalver = 1;
}

// The next cycle draws the whole screen's values again, the team price total included.
inline void redraw_everything(TeamScreen& screen) {
  redraw_rows(screen);
  screen.eenkeerprijs = 0;
}

// The loaded country as the club list and the team screen's drawing see it.
struct TeamView : teamdata::Country, Cursor, TeamScreen {};

}  // namespace display
