// How an edit asks the team screen to draw what it changed (docs/redraw.md): the area of
// the change is cleared, and the switches raised that make the next row pass draw it.
// Every edit station asks through redraw_after, one kind of edit each.
#pragma once

#include <cstdint>

#include "editing/grid.h"
#include "editing/session.h"

namespace editing {

enum class Edit : uint8_t {
  cursor_move,  // nothing to draw: every switch down, so the next cycle draws no row
  field,        // the field at the cell: its area cleared; skills or nationalities raised
                //   when the field is one of them
  price,        // the price label of the cell's player row
  player_row,   // the cell's whole player row: every row drawn, skills and nationalities too
  club,         // every value of the shown club: drawn again as when the club was opened
};

// Clears what an edit of this kind changed at `at` and raises the switches for it; a switch
// already raised stays raised, so several edits of one key pass add up.
void redraw_after(TeamSession& state, Edit edit, Cell at = {});

}  // namespace editing
