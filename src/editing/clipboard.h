// Copy and paste: Ctrl+C takes the player under the cursor (team screen) or the club under
// the box (club list) into the clipboard, Ctrl+V puts it over the one there. A paste moves
// what a swap moves, and is one change for undo.
#pragma once

#include <cstdint>

#include "editing/session.h"

namespace editing {

// The key bytes: Ctrl+C, Ctrl+V.
constexpr uint8_t copy_code = 0x03;
constexpr uint8_t paste_code = 0x16;

// The team screen's keys, after the key pass cleared the field under the cursor. Only a
// player row copies, and only a player pastes, over a player; anything else changes
// nothing. A paste clears the row and sets the switches, as a swap does, and writes
// "Pasted: <pasted> over <replaced>" on the note line.
void copy_key(TeamSession& state);
void paste_key(TeamSession& state);

// An input of the club list, with the club under its box (-1 on an empty list): copy,
// paste (a club over a club, its division kept; the list drawn again with the note),
// undo and redo. Every input clears a note that stands.
void club_list_input(TeamSession& state, uint8_t key, int club);

}  // namespace editing
