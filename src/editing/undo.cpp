// Undo and redo: recording a key's change, putting it back or forward, and showing it.
#include "editing/undo.h"

#include <cstring>
#include <string>
#include <string_view>

#include "display/clublist.h"
#include "display/teamscreen.h"
#include "editing/grid.h"
#include "editing/redraw.h"
#include "platform/graphics.h"

namespace editing {

namespace {

using teamdata::Change;
using teamdata::ChangeKind;
using teamdata::Place;

// Compares every byte of the record, so a difference that shows nowhere on screen, such as bytes
// behind the end of a name, still counts as a change.
bool same_club(const teamdata::club_info& a, const teamdata::club_info& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- the note -------------------------------------------------------------------------
// Below the kit block, left of the legend: free on the team screen.
constexpr Rect note_area = {0, 470, 367, 479};
constexpr int note_x = 0, note_y = 471;
// At 8 pixels a character, 46 characters take 368 pixels, just the width of note_area (0 to 367);
// a longer note would leave pixels that clear_bar does not remove.
constexpr std::size_t note_characters = 46;

// Indexed by p.x - first_column, so the order must follow the grid's columns from the leftmost
// one; a new column needs its word at the same position.
constexpr const char* player_fields[] = {
    "name", "nationality", "number", "position", "color", "passing",
    "shooting", "heading", "tackling", "control", "speed", "finishing",
};
constexpr const char* header_fields[] = {"club name", "coach", "formation"};
// Indexed by the row's distance from the first row below the players, while the column only
// decides between home and away.
constexpr const char* kit_fields[] = {"shirt", "color 1", "color 2", "shorts", "socks"};

// "<what was pasted> over <what it replaced>", from the change's own records: the club's
// when the change is a club pasted, else the player's of the cursor's row.
std::string paste_text(const Change& c) {
  // Both names come from the patch and not from the live records, so the note reads the same after
  // an undo and after a redo.
  const teamdata::ClubPatch& patch = c.patches[0];
  if (c.kind == ChangeKind::club_paste) {
    return pasted_over(teamdata::name_view(patch.after.naam), teamdata::name_view(patch.before.naam));
  }
  const int row = c.places[0].y;
  return pasted_over(teamdata::name_view(patch.after.speler[row].naam),
                     teamdata::name_view(patch.before.speler[row].naam));
}

// "<field> of <player or club>", with the records as they are now.
std::string field_text(const TeamSession& s, const Change& c) {
  const Place& p = c.places[0];
  const teamdata::club_info& club = s.country.club[p.club];
  // The records have been put back or forward by now, so undoing a rename from A to B gives "club
  // name of A", and redoing it "club name of B".
  const std::string of_club = " of " + std::string(teamdata::name_view(club.naam));
  const bool player = row_kind(p.y) == Row::player;
  // The row indexes speler only after row_kind has said it is a player row; header and kit rows
  // lie outside that array.
  const std::string of_player = player ? " of " + std::string(teamdata::name_view(club.speler[p.y].naam)) : "";
  switch (c.kind) {
    case ChangeKind::swap: return "swap" + of_player;
    case ChangeKind::price: return player ? "price" + of_player : "money cheat mode";
    case ChangeKind::player_paste:
    case ChangeKind::club_paste: return "paste of " + paste_text(c);
    case ChangeKind::value: break;
  }
  switch (row_kind(p.y)) {
    case Row::player: return player_fields[p.x - first_column] + of_player;
    case Row::kit:
      return std::string(is_home(p.x) ? "home " : "away ") + kit_fields[p.y - teamdata::players_per_club] + of_club;
    default: return header_fields[p.y - top_row] + of_club;
  }
}

void show_note(TeamSession& s, std::string_view done, const Change& c) {
  show_note_line(s, std::string(done) + ": " + field_text(s, c));
}

// ---- putting a change on screen -------------------------------------------------------

// The field of place p in the shown club is cleared, and the switches raised, as the key
// that made the change would have done it.
void clear_place(TeamSession& s, ChangeKind kind, const Place& p) {
  const bool player = row_kind(p.y) == Row::player;
  const Cell at{p.x, p.y};
  switch (kind) {
    case ChangeKind::swap:
    case ChangeKind::player_paste: redraw_after(s, Edit::player_row, at); return;
    case ChangeKind::club_paste: redraw_after(s, Edit::club); return;
    case ChangeKind::price:
      if (player) redraw_after(s, Edit::price, at);
      // Off the player rows a price change is the cheat mode, which has no price label to clear.
      return;
    case ChangeKind::value: break;
  }
  redraw_after(s, Edit::field, at);
  if (player && p.x == nationality_column) show_nationality_number(s);
  // The formation is read from the live club, so put_records must have run before this.
  if (row_kind(p.y) == Row::formation) display::lijn(s.country.club[s.screen.clubteller].opstelling);
}

void show_change(TeamSession& s, const Change& c) {
  bool cursor_moved = false;
  for (int i = 0; i < c.places_count; ++i) {
    const Place& p = c.places[i];
    // A swap between clubs has one place in each; the one that is not on screen needs no drawing.
    // The cursor goes to the first place that is shown, so with the first press's club on screen
    // it lands on that press's row.
    if (p.club != s.screen.clubteller) continue;
    if (!cursor_moved) {
      s.cursor.x = p.x;
      s.cursor.y = p.y;
      cursor_moved = true;
    }
    clear_place(s, c.kind, p);
  }
  platform::setcolor(7);
}

// Whole clubs are overwritten, not single fields, so a change that was made without being recorded
// is lost when an older patch of the same club is put back. The cheat flag is set even when the
// change has no patches.
void put_records(TeamSession& s, const Change& c, bool before) {
  for (int i = 0; i < c.patches_count; ++i) {
    const teamdata::ClubPatch& patch = c.patches[i];
    s.country.club[patch.club] = before ? patch.before : patch.after;
  }
  s.country.cheated = before ? c.cheated_before : c.cheated_after;
}

// Undo (back) or redo: the records as they were before or after the change; the change,
// or nothing when there is none.
const Change* take_change(TeamSession& s, bool back) {
  // The flag back does double duty: it picks the direction in the history and, passed on as
  // before, the side of each patch that is written.
  if (!s.undo.history) return nullptr;
  const Change* c = back ? teamdata::take_back(*s.undo.history) : teamdata::take_again(*s.undo.history);
  if (c) put_records(s, *c, back);
  return c;
}

void take_on_screen(TeamSession& s, bool back) {
  const Change* c = take_change(s, back);
  if (!c) return;
  show_change(s, *c);
  show_note(s, back ? "Undone" : "Redone", *c);
}

void take_on_list(TeamSession& s, bool back) {
  const Change* c = take_change(s, back);
  if (!c) return;
  display::draw_club_list(s);
  show_note(s, back ? "Undone" : "Redone", *c);
}

}  // namespace

ChangeWatch watch_change(const TeamSession& state, ChangeKind kind) {
  // The pending swap is noted now because the second press sets algedrukt back to 0, after which
  // record_watched could not tell it from a first press.
  ChangeWatch w{kind, {state.screen.clubteller, 0}, 1, {}, state.country.cheated, state.swap.algedrukt == 1,
                state.swap.clubwissel, state.swap.ywissel};
  w.before[0] = state.country.club[state.screen.clubteller];
  // The second club is watched only when it differs from the shown one; otherwise the same club
  // would be compared twice and give two equal patches.
  if (w.swap_pending && state.swap.clubwissel != state.screen.clubteller) {
    w.clubs[1] = state.swap.clubwissel;
    w.before[1] = state.country.club[state.swap.clubwissel];
    w.clubs_count = 2;
  }
  return w;
}

void record_watched(TeamSession& state, const ChangeWatch& w) {
  if (!state.undo.history) return;
  Change c;
  c.kind = w.kind;
  for (int i = 0; i < w.clubs_count; ++i) {
    const teamdata::club_info& now = state.country.club[w.clubs[i]];
    // Unchanged clubs are left out and the patches close up, so the index of a patch need not
    // match the index in w.clubs.
    if (same_club(now, w.before[i])) continue;
    c.patches[c.patches_count++] = {w.clubs[i], w.before[i], now};
  }
  c.cheated_before = w.cheated;
  c.cheated_after = state.country.cheated;
  // A first swap press alters no club and ends here, unrecorded. A key that only switches the
  // cheat flag is still recorded, with no patches.
  if (c.patches_count == 0 && c.cheated_before == c.cheated_after) return;
  c.places[0] = {state.screen.clubteller, state.cursor.x, state.cursor.y};
  // A swap's second press: the first press's slot changed too.
  if (w.kind == ChangeKind::swap && w.swap_pending) {
    // For a first press on club 3, row 5 and a second on club 7, row 2, places[0] is club 7, row 2
    // and places[1] is club 3, row 5. Within one club there are still two places, but a single
    // patch.
    c.places[1] = {w.swap_club, state.cursor.x, w.swap_row};
    c.places_count = 2;
  }
  teamdata::record_change(*state.undo.history, std::move(c));
}

void record_club_change(TeamSession& state, ChangeKind kind, int16_t club, const teamdata::club_info& before) {
  // before has to be a copy taken ahead of the paste; a reference to the live club would always
  // compare equal and nothing would be recorded.
  if (!state.undo.history || same_club(state.country.club[club], before)) return;
  Change c;
  c.kind = kind;
  c.patches[0] = {club, before, state.country.club[club]};
  c.patches_count = 1;
  // A paste on the list leaves the cheat flag alone, so both sides hold the present value and
  // put_records writes the same one in either direction.
  c.cheated_before = c.cheated_after = state.country.cheated;
  c.places[0] = {club, 0, 0};
  teamdata::record_change(*state.undo.history, std::move(c));
}

void undo_key(TeamSession& state) { take_on_screen(state, true); }
void redo_key(TeamSession& state) { take_on_screen(state, false); }
void undo_on_list(TeamSession& state) { take_on_list(state, true); }
void redo_on_list(TeamSession& state) { take_on_list(state, false); }

std::string pasted_over(std::string_view pasted, std::string_view replaced) {
  return std::string(pasted) + " over " + std::string(replaced);
}

void show_note_line(TeamSession& state, std::string_view text) {
  // The whole area is cleared first, so a shorter note leaves no letters of a longer one behind
  // it.
  clear_bar(note_area);
  platform::setcolor(7);
  platform::outtextxy(note_x, note_y, text.substr(0, note_characters));
  state.undo.note = 1;
}

void clear_undo_note(TeamSession& state) {
  // The flag keeps the bar from being drawn on keys that find no note standing.
  if (!state.undo.note) return;
  clear_bar(note_area);
  state.undo.note = 0;
}

}  // namespace editing
