// The text team sheet's content: one club as the 80x25 text screen shows it for printing,
// built as cells, so that the editor's text screen and pitchora-teams' show print the same.
#pragma once

#include <cstdint>

#include "common/text_cells.h"
#include "teamdata/records.h"

namespace teamdata {

// The sheet of one club on a cleared screen, with the two totals it shows: the team price
// in millions and the points. The cursor ends behind the last line.
common::TextCells sheet_cells(const club_info& club, double textprijs, int textpunten);

// The labels at their fixed places of the sheet: the cursor goes there, and the label, if
// the code has one, is written (player lines ypos 0..15 start on row 5).
void nat_text(common::TextCells& sheet, int ypos, int nat);
void pos_text(common::TextCells& sheet, int ypos, int8_t veldpos);
void waarde_text(common::TextCells& sheet, int ypos, int8_t getal);  // column 44
void opstelling_text(common::TextCells& sheet, int8_t opstelling);
void div_text(common::TextCells& sheet, int8_t divisie);

}  // namespace teamdata
