// Everything the main flow owns for the whole run, passed by reference to the stations.
// Field names are the editor's own; the comments say which station sets them. A plain,
// trivially copyable record.
#pragma once

#include <array>
#include <cstdint>

#include "teamdata/history.h"
#include "teamdata/records.h"

namespace teamdata {

struct EditorState {
  // The loaded country.
  std::array<club_info, max_clubs> club{};
  uint8_t aantalclubs = 0;  // clubs loaded (at most 51)
  char land[13] = "team.000";  // team file name, 12 characters and a zero
  int16_t premier = 1;      // England half: 1 the first, 0 the second
  int16_t cheated = 0;      // the money cheat mode was used in this country
  int16_t priced = 0;       // the price step ran in this country (once, whatever follows)
  // The team-screen edits of this country, for undo and redo. The main flow owns the
  // history beside this plain record; without one nothing is recorded.
  History* history = nullptr;

  // A pending player swap.
  int16_t algedrukt = 0;    // 1 after a first press
  int16_t clubwissel = 0;   // club of the first press
  int16_t ywissel = 0;      // row of the first press
  speler_info wisselen{};   // the first player as he was at the first press

  // Keys and cursor.
  uint8_t toets = 0;        // last key byte (after a 0: the scan code)
  int16_t x = 0;            // cursor: pixel corner in the menu and the club list,
  int16_t y = 0;            //   column and row code on the team screen
  int16_t y2 = 0;           // row counter of screen drawing
  int16_t clubteller = 0;   // club on the team screen

  // Team-screen switches and totals.
  int16_t verandering = 0;  // run the row pass and redraw the points total
  int16_t getalver = 0;     // the row pass includes the skill values
  int16_t natver = 0;       // the row pass includes the nationality labels
  int16_t eenkeerprijs = 0; // the team price total has been drawn on this screen
  int16_t totaalpunten = 0;
  double teamwaarde = 0.0;
  int16_t textpunten = 0;   // totals as last drawn, for the text sheet
  double textprijs = 0.0;
  int16_t undo_note = 0;    // the note of an undo or redo stands on the team screen

  // The country menu's labels, copied at start-up.
  std::array<std::array<char, 30>, 86> landen{};
};

}  // namespace teamdata
