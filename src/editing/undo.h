// Undo and redo on the team screen: each key's change of the records is kept in the
// country's history, and Ctrl+Z / Ctrl+Y put the records back or forward and show the
// result as if it had been typed.
#pragma once

#include <array>
#include <cstdint>

#include "editing/session.h"

namespace editing {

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

}  // namespace editing
