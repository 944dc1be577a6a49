// The hidden money cheat mode: price codes set by hand, and no automatic prices for the
// country afterwards.
#pragma once

#include "editing/session.h"

namespace editing {

// The two keys typed one after the other that start the mode.
constexpr unsigned char cheat_first_key = 'Z';
constexpr unsigned char cheat_second_key = 'X';

// The mode itself, entered after the sequence: banner, "," and "." on the row's price.
void money_cheat(TeamSession& state);

}  // namespace editing
