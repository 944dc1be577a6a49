// What the club list and the team screen keep between their steps: the loaded country, the
// last key, the menu's and the list's box, the team screen's cursor, and the team screen's
// club, switches and totals. Each part is reached through its owner: state.country.club,
// state.box.x, state.cursor.y, state.screen.verandering. How an edit uses the switches is
// written down in docs/redraw.md.
#pragma once

#include <cstdint>

#include "teamdata/country.h"

namespace display {

// The box of the country menu and of the club list: its top-left corner in pixels.
struct PixelCursor {
  int16_t x = 0;
  int16_t y = 0;
};

// The team screen's cursor: a column code and a row code of its grid (-5..6, -3..20).
struct GridCursor {
  int16_t x = 0;
  int16_t y = 0;
};

// The team screen's club, and its drawing: the switches that tell the next row pass what
// to draw, and the totals that pass adds up.
struct TeamScreen {
  int16_t clubteller = 0;    // the club shown, chosen in the club list
  int16_t verandering = 0;   // run the row pass and redraw the points total
  int16_t getalver = 0;      // the row pass includes the skill values
  int16_t natver = 0;        // the row pass includes the nationality labels
  int16_t eenkeerprijs = 0;  // the team price total has been drawn on this screen
  int16_t totaalpunten = 0;
  double teamwaarde = 0.0;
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
struct TeamView {
  teamdata::Country country;
  uint8_t toets = 0;  // last key byte (after a 0: the scan code), of whichever screen reads keys
  int16_t y2 = 0;     // row counter of the club list's and the team screen's drawing
  PixelCursor box;    // the country menu and the club list
  GridCursor cursor;  // the team screen
  TeamScreen screen;
};

}  // namespace display
