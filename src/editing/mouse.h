// The mouse on the team screen, as the cursor move and the key it stands for: the key
// pass moves the cursor as the arrows would and then takes the key as if it were typed.
#pragma once

#include <optional>

#include "editing/grid.h"
#include "platform/mouse.h"
#include "editing/session.h"

namespace editing {

struct MouseMove {
  Cell cell;    // where the cursor goes
  int key = 0;  // then this key, 0 for none
};

// A click on a field moves the cursor there; on a name it also starts the name entry
// (Enter); with a swap pending, a click anywhere on a player's row completes it ("c").
// A wheel notch over a value steps it ("+" up, "-" down). Nothing for any other event (the
// second half of a double click, a place without a field, the wheel over a name).
std::optional<MouseMove> team_mouse(const TeamSession& state, const platform::MouseEvent& event);

}  // namespace editing
