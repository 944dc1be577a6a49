// The country menu: 86 entries for team.000 to team.085 in three columns, and a slot at the
// bottom of the third column where any file name can be typed. A file with saved edits
// beside it asks which of the two to load.
//
// Sections: the label table; cursor and entry names; the mouse; typing a name; trying a
// name; the menu.
#include "shell/menu.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "display/frame.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "shell/info.h"
#include "shell/saved_edits.h"
#include "teamdata/teamfile.h"

namespace shell {

namespace keys = platform::keys;

namespace {

// [Label table] Entry n stands for team.0nn; entries 9 and 42 open other numbers (below).
constexpr const char* menu_labels[86] = {
    "ALBANIE", "AUSTRIA", "BELGIUM", "BULGARIA", "CROATIA",
    "CYPRUS", "CZECH REPUBLIC", "DENMARK", "ENGLAND", "BELARUS",
    "ESTONIA", "FAROE ISLANDS", "FINLAND", "FRANCE", "GERMANY",
    "GREECE", "HUNGARY", "ICELAND", "REPUBLIC IRELAND", "ISRAEL",
    "ITALY", "LATVIA", "LITHUANIA", "LUXEMBOURG", "MALTA",
    "HOLLAND", "NORTHERN IRELAND", "NORWAY", "POLAND", "PORTUGAL",
    "ROMANIA", "RUSSIA", "SAN MARINO", "SCOTLAND", "SLOVANIA",
    "SPAIN", "SWEDEN", "SWITZERLAND", "TURKEY", "UKRAINE",
    "WALES", "YUGOSLAVIA", "SLOVAKIA", "ARGENTINA", "AUSTRALIA",
    "BOLIVIA", "BRAZIL", "COSTA RICA", "CHILE", "COLOMBIA",
    "EQUADOR", "EL SALVADOR", "(*)", "(*)", "(*)",
    "JAPAN", "(*)", "SOUTH-KOREA", "(*)", "MALYSIA",
    "MEXICO", "(*)", "NEW ZEALAND", "(*)", "PARAGUAY",
    "PERU", "SURINAM", "TAIWAN", "ANGOLA", "SOUTH-AFRICA",
    "TANZANIA", "URUGUAY", "-CUSTOM TEAMS-", "U.S.A.", "=OTHERCOUNTRIES=",
    "BENGAL/CALCUTTA", "(*)", "VENEZUELA", "(*)", "GHANA",
    "=    EUROPE    =", "=    AFRICA    =", "=SOUTH AMERICA =", "=NORTH AMERICA =", "=MID.EAST/ASIA =",
    "=   OCEANIA    =",
};

// [Cursor and entry names] The cursor's x is 0, 250 or 500 and its y ten times the row;
// column 3 ends with the file-name slot, entry 86, at row 6.
constexpr int column_width = 250;
constexpr int row_height = 10;
constexpr int last_column_x = 500;
constexpr int slot_y = 60;
constexpr int last_row_y = 390;
constexpr int rows_per_column = 40;

constexpr int name_limit = 12;

int label_x(int entry) { return 4 + column_width * (entry / rows_per_column); }
int label_y(int entry) { return row_height * (entry % rows_per_column) + 2; }

bool on_name_slot(const EditorState& state) {
  return state.box.x == last_column_x && state.box.y == slot_y;
}

// land always names the entry under the cursor (team.086 on the slot) while the cursor moves.
void set_entry_name(EditorState& state) {
  const int entry = rows_per_column * (state.box.x / column_width) + state.box.y / row_height;
  char name[16];
  std::snprintf(name, sizeof name, "team.0%02d", entry);
  teamdata::set_land(state.country, name);
}

std::string_view land_view(const EditorState& state) { return teamdata::name_view(state.country.land); }

void draw_labels(const EditorState& state) {
  platform::setcolor(7);
  for (int entry = 0; entry < 86; ++entry) {
    platform::outtextxy(label_x(entry), label_y(entry), state.menu.landen[entry].data());
  }
}

void draw_cursor(const EditorState& state, int colour) {
  display::cursor_frame(state.box.x, state.box.y, colour);
}

// The arrow of scan code state.toets; a move that would leave the grid does nothing.
void move_cursor(EditorState& state) {
  switch (state.toets) {
    case keys::up:
      if (state.box.y > 0) state.box.y -= row_height;
      break;
    case keys::down: {
      // Column 3 holds only rows 0 to 6, the slot being the last.
      const bool omlaag = state.box.x < last_column_x || state.box.y < slot_y;
      if (omlaag && state.box.y < last_row_y) state.box.y += row_height;
      break;
    }
    case keys::left:
      if (state.box.x > 0) state.box.x -= column_width;
      break;
    case keys::right:
      if (state.box.x < last_column_x) {
        state.box.x += column_width;
        if (state.box.x == last_column_x && state.box.y > slot_y) state.box.y = slot_y;
      }
      break;
    default:
      return;
  }
  set_entry_name(state);
}

// [The mouse] The entry whose box holds a screen position, as the cursor's (x, y); the
// "Load File->" label belongs to the slot beside it.
struct MenuPlace {
  int x, y;
};

std::optional<MenuPlace> menu_place_at(int px, int py) {
  if (px >= 410 && px < last_column_x && py >= slot_y && py <= slot_y + 11) return MenuPlace{last_column_x, slot_y};
  const int column = px / column_width;
  const int row = py / row_height;
  if (column > 2 || px - column * column_width > 133) return std::nullopt;
  const int last_row = column == 2 ? slot_y / row_height : rows_per_column - 1;
  if (row > last_row) return std::nullopt;
  return MenuPlace{column * column_width, row * row_height};
}

// The next key byte, or a click on an entry; other mouse events are passed over.
platform::Input next_input(std::optional<MenuPlace>& place) {
  for (;;) {
    platform::Input input = platform::read_input();
    if (!input.mouse) return input;
    const platform::MouseAction action = input.mouse->action;
    if (action != platform::MouseAction::click && action != platform::MouseAction::double_click) continue;
    place = menu_place_at(input.mouse->x, input.mouse->y);
    if (place) return input;
  }
}

// A click moves the box to the entry; a double click whose first click did that, and a
// click on the file-name slot, are Enter there. `clicked` is the place of the input before,
// when it was a click, so the second half of a double click that began on another screen
// only moves the box. Returns true for Enter at once (the box is there already); for a
// move, an Enter that follows it is given back.
bool mouse_on_entry(EditorState& state, const platform::MouseEvent& mouse, MenuPlace place,
                    std::optional<MenuPlace>& clicked) {
  const bool second_half = clicked && clicked->x == place.x && clicked->y == place.y;
  const bool enter = (mouse.action == platform::MouseAction::double_click && second_half) ||
                     (mouse.action == platform::MouseAction::click && place.x == last_column_x && place.y == slot_y);
  clicked.reset();
  if (mouse.action == platform::MouseAction::click) clicked = place;
  const bool here = state.box.x == place.x && state.box.y == place.y;
  if (here) return enter;
  draw_cursor(state, 0);
  state.box.x = static_cast<int16_t>(place.x);
  state.box.y = static_cast<int16_t>(place.y);
  set_entry_name(state);
  state.toets = 0;
  if (enter) platform::ungetch(keys::enter);
  return false;
}

// [Typing a name]
void clear_name_field() {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(502, 62, 631, 69);
}

void draw_typed_name(const EditorState& state) {
  platform::setcolor(7);
  platform::outtextxy(502, 63, land_view(state));
}

// Reads a name into land from its first character until Enter or Escape (neither is part
// of the name). An extended key is passed over whole: its zero byte would cut the name
// short behind characters the user can no longer see.
void type_name(EditorState& state) {
  clear_name_field();
  platform::setcolor(7);
  platform::outtextxy(410, 63, "Load File->");
  int nr = 0;
  for (;;) {
    const int c = std::toupper(platform::getch());
    if (c == keys::enter || c == keys::escape) break;
    if (c == 0) {
      platform::getch();
    } else if (c == keys::backspace) {
      if (nr == 0) continue;
      --nr;
      platform::setfillstyle(platform::EMPTY_FILL, 0);
      platform::bar(502 + 8 * nr, 63, 508 + 8 * nr, 69);
      state.country.land[nr] = 0;
    } else if (nr < name_limit) {
      state.country.land[nr] = static_cast<char>(c);
      state.country.land[nr + 1] = 0;
      draw_typed_name(state);
      ++nr;
    }
  }
  draw_typed_name(state);
  state.toets = keys::enter;
}

// [Trying a name] Two entries open other numbers than their own: 9 opens team.076 and 42
// team.078. Only the seventh and eighth characters are looked at, so typed names are changed
// the same way.
void number_change(char* land) {
  if (land[6] == '0' && land[7] == '9') {
    land[6] = '7';
    land[7] = '6';
  } else if (land[6] == '4' && land[7] == '2') {
    land[6] = '7';
    land[7] = '8';
  }
}

// A saved copy beside the file read, with other bytes, is offered before the load: taken,
// it is loaded as if its name had been typed (and so saved over itself); Escape loads
// neither. A copy whose name land cannot hold is not offered.
bool choose_saved_copy(EditorState& state, teamdata::FileBytes& file) {
  std::optional<teamdata::SavedCopy> copy = teamdata::differing_saved_copy(land_view(state), file.bytes);
  if (!copy || copy->name.size() >= sizeof state.country.land) return true;
  switch (ask_saved_edits(copy->name)) {
    case SavedEditsAnswer::saved_copy:
      teamdata::set_land(state.country, copy->name);
      file.bytes = std::move(copy->bytes);
      return true;
    case SavedEditsAnswer::file:
      return true;
    case SavedEditsAnswer::back:
      break;
  }
  return false;
}

// The name's file read whole, found without regard to case. One open serves the menu's
// test and the load, so the file tested is the file loaded.
bool try_name(EditorState& state, teamdata::FileBytes& file) {
  number_change(state.country.land);
  file = teamdata::read_team_file(land_view(state));
  if (file.error == 0) return choose_saved_copy(state, file);
  // A file that another program holds open (Windows) is there, but cannot be read now.
  file_box(file.error == EBUSY ? held_file_title : "File not found:", land_view(state));
  return false;
}

// After a name failed the menu goes on where it was, land again the entry's own.
void recover_from_failure(EditorState& state) {
  if (on_name_slot(state)) {
    platform::setcolor(2);
    platform::outtextxy(410, 63, "Load File->");
    clear_name_field();
  }
  set_entry_name(state);
  state.toets = 0;
}

}  // namespace

// [The menu]
void copy_menu_labels(EditorState& state) {
  for (int entry = 0; entry < 86; ++entry) {
    state.menu.landen[entry].fill(0);
    std::strncpy(state.menu.landen[entry].data(), menu_labels[entry], state.menu.landen[entry].size() - 1);
  }
}

// A title longer than the box's own ones widens the box to both sides, into the empty
// rows of the third column, and stands at the same middle.
void file_box(std::string_view title, std::string_view name) {
  const int widen = title.size() > 15 ? 28 : 0;
  platform::setcolor(7);
  platform::outtextxy(title.size() > 15 ? 524 - 4 * static_cast<int>(title.size()) : 464, 300, title);
  platform::outtextxy(name.size() <= 8 ? 484 : 474, 310, name);
  platform::outtextxy(454, 320, "< Press any key >");
  platform::setcolor(4);
  platform::rectangle(440 - widen, 297, 607 + widen, 330);
  platform::getch_or_click();
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(440 - widen, 295, 607 + widen, 330);
}

bool country_menu(EditorState& state, teamdata::FileBytes& file) {
  set_entry_name(state);
  platform::clearviewport();
  draw_labels(state);
  menu_fixed_texts();
  std::optional<MenuPlace> clicked;
  for (;;) {
    draw_cursor(state, 4);
    std::optional<MenuPlace> place;
    const platform::Input input = next_input(place);
    if (input.mouse) {
      if (!mouse_on_entry(state, *input.mouse, *place, clicked)) continue;
      state.toets = keys::enter;
    } else {
      clicked.reset();
      state.toets = static_cast<uint8_t>(input.key);
    }
    if (state.toets == 'i') {
      info();
      draw_labels(state);
      continue;
    }
    if (state.toets == keys::escape) return false;
    if (state.toets == 0) {
      draw_cursor(state, 0);
      state.toets = static_cast<uint8_t>(platform::getch());
      move_cursor(state);
    }
    if (state.toets != keys::enter) continue;
    if (on_name_slot(state)) type_name(state);
    if (try_name(state, file)) return true;
    recover_from_failure(state);
  }
}

std::string_view menu_label_of(std::string_view file_name) {
  constexpr std::string_view stem = "team.0";
  if (file_name.size() != stem.size() + 2) return {};
  for (size_t i = 0; i < stem.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(file_name[i])) != stem[i]) return {};
  }
  for (int entry = 0; entry < 86; ++entry) {
    char land[9] = {'t', 'e', 'a', 'm', '.', '0', static_cast<char>('0' + entry / 10), static_cast<char>('0' + entry % 10), 0};
    number_change(land);
    if (land[6] == file_name[6] && land[7] == file_name[7] && std::string_view(menu_labels[entry]) != "(*)") {
      return menu_labels[entry];
    }
  }
  return {};
}

}  // namespace shell
