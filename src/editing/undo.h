// Undo and redo: each key's change of the records is kept in the country's history, and
// Ctrl+Z / Ctrl+Y put the records back or forward and show the result as if it had been
// typed (on the team screen), or draw the club list again (on the list).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/session.h"

namespace editing {

// The key bytes: Ctrl+Z, Ctrl+Y.
constexpr uint8_t undo_code = 0x1A;
constexpr uint8_t redo_code = 0x19;

// The records one key may change, taken before its action: the shown club, the club of a
// pending swap's first press, and the cheat flag.
struct ChangeWatch {
  teamdata::ChangeKind kind;
  std::array<int16_t, 2> clubs;
  int clubs_count;
  std::array<teamdata::club_info, 2> before;
  int16_t cheated;
  bool swap_pending;
  int16_t swap_club, swap_row;
};
ChangeWatch watch_change(const TeamSession& state, teamdata::ChangeKind kind);
// After the action: records one change in the history when anything changed, with the
// cursor (as the action left it) as its field.
void record_watched(TeamSession& state, const ChangeWatch& watch);

// The undo and redo keys, after the key pass cleared the field under the cursor. With
// nothing to undo or redo nothing changes. Otherwise the records are put back (or forward);
// when the change is in the shown club the cursor moves to its field, which is cleared
// for the next row pass; a note at the bottom of the screen says what was done.
void undo_key(TeamSession& state);
void redo_key(TeamSession& state);
// Clears the note, when one stands; the key pass calls it for every key.
void clear_undo_note(TeamSession& state);

// A change of one club made on the club list (a club pasted): recorded with the club as
// its place, when anything changed. `before` is the club as it was.
void record_club_change(TeamSession& state, teamdata::ChangeKind kind, int16_t club,
                        const teamdata::club_info& before);
// The undo and redo keys on the club list: the records put back or forward, the list drawn
// again and the note under it.
void undo_on_list(TeamSession& state);
void redo_on_list(TeamSession& state);

// "<pasted> over <replaced>", as the notes of a paste name it.
std::string pasted_over(std::string_view pasted, std::string_view replaced);
// Writes a note at the bottom of the screen, cut to the line; it stays until the next key.
void show_note_line(TeamSession& state, std::string_view text);

}  // namespace editing
