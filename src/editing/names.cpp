// Name entry: the typed name replaces the stored one from its first byte on; Escape puts
// the old bytes back.
#include "editing/names.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "editing/grid.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace editing {
namespace {

using platform::keys::backspace;
using platform::keys::enter;
using platform::keys::escape;

// Room for the old bytes of any of the three fields.
constexpr std::size_t longest_field = sizeof(teamdata::club_info::trainer);
static_assert(sizeof(teamdata::club_info::naam) <= longest_field);
static_assert(sizeof(teamdata::speler_info::naam) <= longest_field);

// Pixel rows of a player setting are relative to its row: add 20r.
struct NameSetting {
  int text_x, text_y;
  bool clears_start;
  Rect start_clear;
  Rect frame;
  int limit;
  bool digits;
  Rect first_cell;  // the cell Backspace clears at position 0; 8 pixels per position
  Rect place;       // the field's whole place on the screen, frame included
  const char* default_before_tag;
  const char* default_after_tag;
  bool leaves_name_column;  // a column left at the player name moves to the nationality
};

constexpr NameSetting club_setting = {
    100, 1, true, {99, 1, 229, 8}, {99, 0, 228, 9}, 16, true, {99, 1, 107, 8}, {99, 0, 229, 9},
    "", " STARS", true,
};
constexpr NameSetting coach_setting = {
    100, 10, true, {99, 8, 275, 18}, {99, 8, 275, 18}, 22, false, {99, 8, 107, 18}, {99, 8, 275, 18},
    "SIR ", "", true,
};
constexpr NameSetting player_setting = {
    1, 80, false, {}, row_cell(0, 175, 0), 22, false, {0, 80, 8, 90}, row_cell(0, 175, 0),
    "", "", false,
};

const NameSetting& setting_of(NameField field) {
  switch (field) {
    case NameField::club: return club_setting;
    case NameField::coach: return coach_setting;
    case NameField::player: break;
  }
  return player_setting;
}

std::span<char> field_bytes(TeamSession& s, NameField field) {
  teamdata::club_info& c = s.country.club[s.screen.clubteller];
  switch (field) {
    case NameField::club: return c.naam;
    case NameField::coach: return c.trainer;
    case NameField::player: break;
  }
  return c.speler[s.cursor.y].naam;
}

std::string_view up_to_zero(std::span<const char> field) {
  std::string_view all(field.data(), field.size());
  return all.substr(0, all.find('\0'));
}

bool accepted(signed char c, bool digits) {
  if (c >= 'A' && c <= 'Z') return true;
  if (digits && c >= '0' && c <= '9') return true;
  switch (c) {
    case ' ': case '-': case '\'': case '.': case backspace: case enter: case escape: return true;
    default: return false;
  }
}

// Only a to z have capitals here, whatever the C locale says: the other bytes are
// code-page-437 characters.
int upper_case(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

// Every code is upper-cased and filtered. An extended key is passed over whole: the
// scan codes of the arrows, Home and Delete are the codes of K, M, G and S.
signed char read_accepted(bool digits) {
  for (;;) {
    const int code = platform::getch();
    if (code == 0) {
      platform::getch();
      continue;
    }
    auto c = static_cast<signed char>(upper_case(code));
    if (accepted(c, digits)) return c;
  }
}

void bar(const Rect& r, int dy) {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(r.left, r.top + dy, r.right, r.bottom + dy);
}

struct Entry {
  const NameSetting& setting;
  std::span<char> field;
  int dy;  // pixel offset of the row
  int nr = 0;
};

void type_character(Entry& e, char c) {
  if (e.nr >= e.setting.limit) return;
  e.field[e.nr] = c;
  e.field[e.nr + 1] = 0;
  platform::setcolor(7);
  platform::outtextxy(e.setting.text_x, e.setting.text_y + e.dy, up_to_zero(e.field));
  ++e.nr;
}

void erase_character(Entry& e) {
  if (e.nr == 0) return;
  --e.nr;
  const Rect& cell = e.setting.first_cell;
  int dx = 8 * e.nr;
  bar({cell.left + dx, cell.top, cell.right + dx, cell.bottom}, e.dy);
  platform::setcolor(7);
  e.field[e.nr] = 0;
}

// The field as it was before the entry, drawn again in its place.
void restore(Entry& e, std::span<const char> before) {
  std::copy(before.begin(), before.end(), e.field.begin());
  bar(e.setting.place, e.dy);
  platform::setcolor(7);
  platform::outtextxy(e.setting.text_x, e.setting.text_y + e.dy, up_to_zero(e.field));
}

void store_default(Entry& e) {
  std::string name = std::string(e.setting.default_before_tag) + name_tag +
                     e.setting.default_after_tag;
  name.copy(e.field.data(), name.size());
  e.field[name.size()] = 0;
}

// Marks the time a name is typed, for a touch screen's keyboard.
struct TypingText {
  TypingText() { platform::set_typing_text(true); }
  ~TypingText() { platform::set_typing_text(false); }
  TypingText(const TypingText&) = delete;
  TypingText& operator=(const TypingText&) = delete;
};

// Keys into the field, the frame drawn before each, until Enter (true) or Escape (false).
bool read_name(Entry& e) {
  const TypingText typing;
  const Rect& frame = e.setting.frame;
  for (;;) {
    platform::setcolor(7);
    platform::rectangle(frame.left, frame.top + e.dy, frame.right, frame.bottom + e.dy);
    const signed char c = read_accepted(e.setting.digits);
    if (c == enter) return true;
    if (c == escape) return false;
    if (c == backspace) {
      erase_character(e);
    } else {
      type_character(e, c);
    }
  }
}

}  // namespace

bool name_entry(TeamSession& state, NameField field) {
  const int row_offset = field == NameField::player ? 20 * state.cursor.y : 0;
  Entry e{setting_of(field), field_bytes(state, field), row_offset};
  const NameSetting& s = e.setting;
  std::array<char, longest_field> before{};
  std::copy(e.field.begin(), e.field.end(), before.begin());
  if (s.clears_start) bar(s.start_clear, 0);

  if (!read_name(e)) {
    restore(e, std::span<const char>(before).first(e.field.size()));
    return false;
  }
  if (s.leaves_name_column && state.cursor.x == -5) state.cursor.x = -4;
  if (e.nr == 0) store_default(e);
  if (field != NameField::player) {
    platform::setcolor(7);
    platform::outtextxy(s.text_x, s.text_y, up_to_zero(e.field));
  }
  return true;
}

}  // namespace editing
