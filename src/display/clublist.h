// The club list: every loaded club with its division, and a frame moved with the arrows.
#pragma once

#include <cstdint>

#include "display/team_state.h"

namespace display {

// What the list's owner does with an input before the list takes it: the key byte (0 for
// an extended key or a mouse event) and the club under the box (-1 on an empty list). It
// may change the records and draw the list again; the box stays where it is. A function and
// its context rather than a std::function: the browser build's suspendable waits make every
// indirect call on the way to a wait cost code.
struct ListInput {
  void (*call)(void* context, uint8_t key, int club) = nullptr;
  void* context = nullptr;
};

// Draws the list afresh with the cursor on the first club and reads keys until Enter
// (state.screen.clubteller is the chosen club) or Escape; state.toets tells which.
void club_list(TeamView& state, ListInput on_input = {});
// The clubs and their divisions on a cleared screen, without the box.
void draw_club_list(TeamView& state);

}  // namespace display
