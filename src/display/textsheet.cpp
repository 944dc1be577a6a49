// The text team sheet: the shown club as plain text on the 80x25 screen.
#include "display/textsheet.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "teamdata/sheet.h"

namespace display {
namespace {

// Any key, or a click, leaves the sheet. The scan code of an extended key is taken here as
// well: left waiting, it would reach the team screen as a key of its own (Ctrl+Up would
// raise the value under the cursor).
void wait_for_any_key() {
  if (platform::getch_or_click() == 0) platform::getch();
}

}  // namespace

void text_sheet(TeamView& state) {
  if (state.cursor.y < 0) state.cursor.y = 0;
  platform::closegraph();
  state.cursor.x = -1;
  platform::text_show(
      teamdata::sheet_cells(state.country.club[state.screen.clubteller], state.screen.textprijs, state.screen.textpunten));
  wait_for_any_key();
}

}  // namespace display
