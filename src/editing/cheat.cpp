// The money cheat mode: "," and "." step the price code of the player under the cursor.
#include "editing/cheat.h"

#include "display/codes.h"
#include "editing/grid.h"
#include "editing/redraw.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "teamdata/prices.h"

namespace editing {
namespace {

constexpr int price_down = ',';
constexpr int price_up = '.';
constexpr Range price_range = {0, static_cast<uint8_t>(teamdata::highest_price)};

void draw_banner() {
  platform::setcolor(9);
  platform::rectangle(375, 435, 582, 445);
  platform::setfillstyle(platform::SOLID_FILL, 4);
  platform::bar(375, 435, 581, 444);
  platform::setcolor(11);
  platform::outtextxy(376, 436, "Money Cheatmode Activated!");
  platform::setcolor(7);
}

// Wraps at the ends like every stepped code; any other key leaves the code as it is.
void step_price(int8_t& code, int key) {
  if (key == price_down || key == price_up) step(reinterpret_cast<unsigned char&>(code), price_range, key == price_up);
}

}  // namespace

void money_cheat(TeamSession& state) {
  state.country.cheated = 1;
  draw_banner();
  const bool player_row = state.cursor.y >= 0 && state.cursor.y < teamdata::players_per_club;

  // The key that ends the loop is read here and dropped; for an extended key that is only
  // its leading 0, so the scan code reaches the next key pass as a key of its own.
  int key;
  do {
    key = platform::getch();
    if (player_row) {
      int8_t& code = state.country.club[state.screen.clubteller].speler[state.cursor.y].waarde;
      redraw_after(state, Edit::price, {state.cursor.x, state.cursor.y});
      step_price(code, key);
      display::waarde(state.cursor.y + 4, code);
    }
  } while (key == price_down || key == price_up);

  if (player_row) redraw_after(state, Edit::price, {state.cursor.x, state.cursor.y});
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(375, 435, 582, 445);
}

}  // namespace editing
