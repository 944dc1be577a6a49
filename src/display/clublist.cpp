// The club list: two columns of club names with their divisions, and the cursor frame.
#include "display/clublist.h"

#include <algorithm>
#include <array>
#include <optional>

#include "display/codes.h"
#include "display/frame.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/mouse.h"

namespace display {

namespace keys = platform::keys;

namespace {

// Column 1 holds the first 39 clubs; column 2 starts again at the top with the 40th.
constexpr int column_one_clubs = 39;
constexpr int row_height = 10;
// The cursor's x offset of column 2.
constexpr int column_two_x = 198;

struct ListColumn {
  int name_x;
  int label_x;
};
constexpr ListColumn column_one = {4, 139};
constexpr ListColumn column_two = {200, 335};

// The loader keeps at most the 51 clubs of the storage; never list a slot beyond it.
int loaded_clubs(const TeamView& state) {
  return std::min<int>(state.country.aantalclubs, teamdata::max_clubs);
}

void draw_list(TeamView& state) {
  platform::clearviewport();
  platform::setcolor(7);
  state.y2 = -1;
  for (int i = 0; i < loaded_clubs(state); ++i) {
    ++state.y2;
    if (i == column_one_clubs) state.y2 = 0;
    const ListColumn& column = i < column_one_clubs ? column_one : column_two;
    const int y = row_height * state.y2 + 2;
    const teamdata::club_info& club = state.country.club[i];
    platform::outtextxy(column.name_x, y, teamdata::name_view(club.naam));
    platform::setcolor(9);
    divisie(column.label_x, y, club.divisie);
    platform::setcolor(7);
  }
}

// The lowest cursor row of each column, as a y offset.
int lowest_row_one(int aantalclubs) {
  return aantalclubs >= column_one_clubs ? 390 : row_height * aantalclubs;
}
int lowest_row_two(int aantalclubs) {
  return row_height * (aantalclubs - 40);  // negative while column 2 is empty
}

// The arrow keys, tested on the scan code that follows an extended key's 0.
void move_cursor(TeamView& state, int scan) {
  const int maxy1 = lowest_row_one(loaded_clubs(state));
  const int maxy2 = lowest_row_two(loaded_clubs(state));
  if (scan == keys::up && state.box.y > 0) state.box.y -= row_height;
  const bool omlaag = (state.box.x == 0 && state.box.y < maxy1 - row_height) ||
                      (state.box.x == column_two_x && state.box.y < maxy2);
  if (scan == keys::down && omlaag) state.box.y += row_height;
  if (scan == keys::left && state.box.x > 0) state.box.x -= column_two_x;
  if (scan == keys::right && state.box.x < column_two_x) state.box.x += column_two_x;
  // No club in column 2 at this row: back to the same row of column 1.
  if (state.box.x == column_two_x && state.box.y > maxy2) state.box.x -= column_two_x;
}

// The cursor place (x, y offsets) of the club whose frame holds screen position (px, py).
std::optional<std::array<int, 2>> club_place_at(int px, int py, int aantalclubs) {
  const int row = py / row_height;
  if (px >= 0 && px <= 133 && row * row_height <= lowest_row_one(aantalclubs) - row_height) {
    return std::array<int, 2>{0, row * row_height};
  }
  if (px >= column_two_x && px <= column_two_x + 133 && row * row_height <= lowest_row_two(aantalclubs)) {
    return std::array<int, 2>{column_two_x, row * row_height};
  }
  return std::nullopt;
}

// The next key byte, or a mouse event on a club; other mouse events are passed over.
platform::Input next_input(const TeamView& state, std::array<int, 2>& place) {
  for (;;) {
    platform::Input input = platform::read_input();
    if (!input.mouse) return input;
    const platform::MouseAction action = input.mouse->action;
    if (action != platform::MouseAction::click && action != platform::MouseAction::double_click) continue;
    if (auto at = club_place_at(input.mouse->x, input.mouse->y, loaded_clubs(state))) {
      place = *at;
      return input;
    }
  }
}

// A click moves the frame to the club; a double click whose first click did that opens it:
// returns true for Enter. `clicked` is the place of the input before, when it was a click.
bool mouse_on_club(TeamView& state, const platform::MouseEvent& mouse, std::array<int, 2> place,
                   std::optional<std::array<int, 2>>& clicked) {
  const bool opens = mouse.action == platform::MouseAction::double_click && clicked == place;
  clicked.reset();
  if (mouse.action == platform::MouseAction::click) clicked = place;
  if (state.box.x == place[0] && state.box.y == place[1]) return opens;
  cursor_frame(state.box.x, state.box.y, 0);
  state.box.x = static_cast<int16_t>(place[0]);
  state.box.y = static_cast<int16_t>(place[1]);
  state.toets = 0;
  return false;
}

// The club the box stands on.
int club_under_box(const TeamView& state) {
  return state.box.y / row_height + (state.box.x == column_two_x ? column_one_clubs : 0);
}

}  // namespace

void draw_club_list(TeamView& state) { draw_list(state); }

void club_list(TeamView& state, ListInput on_input) {
  draw_list(state);
  state.box.x = 0;
  state.box.y = 0;
  state.toets = 0;
  std::optional<std::array<int, 2>> clicked;
  while (state.toets != keys::enter && state.toets != keys::escape) {
    cursor_frame(state.box.x, state.box.y, 4);
    std::array<int, 2> place{};
    const platform::Input input = next_input(state, place);
    if (on_input.call != nullptr) {
      const int club = loaded_clubs(state) == 0 ? -1 : club_under_box(state);
      on_input.call(on_input.context, input.mouse ? 0 : static_cast<uint8_t>(input.key), club);
    }
    if (input.mouse) {
      if (mouse_on_club(state, *input.mouse, place, clicked)) state.toets = keys::enter;
      continue;
    }
    clicked.reset();
    state.toets = static_cast<uint8_t>(input.key);
    if (state.toets == 0) {
      cursor_frame(state.box.x, state.box.y, 0);
      state.toets = static_cast<uint8_t>(platform::getch());
      move_cursor(state, state.toets);
    }
    // An empty list has no club to open: Enter is ignored there.
    if (state.toets == keys::enter && loaded_clubs(state) == 0) state.toets = 0;
  }
  if (state.toets == keys::enter) {
    state.screen.clubteller = static_cast<int16_t>(club_under_box(state));
  }
}

}  // namespace display
