// What the team screen's editing keeps between keys, and the whole of what its stations
// work on: the country with its cursor and screen, a pending swap, the undo history, and
// the clipboard.
#pragma once

#include <cstdint>

#include "display/team_state.h"
#include "teamdata/history.h"
#include "teamdata/records.h"

namespace editing {

// A pending player swap.
struct Swap {
  int16_t algedrukt = 0;            // 1 after a first press
  int16_t clubwissel = 0;           // club of the first press
  int16_t ywissel = 0;              // row of the first press
  teamdata::speler_info wisselen{};  // the first player as he was at the first press
};

// The team-screen edits of this country, for undo and redo. The main flow owns the
// history beside the plain state; without one nothing is recorded.
struct Undo {
  teamdata::History* history = nullptr;
  int16_t note = 0;  // the note of an undo or redo stands on the team screen
};

// A player or a club copied with Ctrl+C, to be pasted with Ctrl+V. It lives for the whole
// run: a new country leaves it as it is, so a copy goes from one team file to another.
enum class Held : uint8_t { nothing, player, club };
struct Clipboard {
  Held held = Held::nothing;
  teamdata::speler_info copied_player{};
  teamdata::club_info copied_club{};
};

// The view the drawing stations take, and what only the edits keep: state.swap.algedrukt,
// state.undo.history, state.clipboard.held.
struct TeamSession : display::TeamView {
  Swap swap;
  Undo undo;
  Clipboard clipboard;
};

}  // namespace editing
