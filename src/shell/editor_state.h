// Everything the main flow owns for the whole run, passed by reference to the stations:
// the team screen's session (country, cursor, screen, swap, undo, clipboard) and the
// menu's labels. Each station takes the part it works on. A plain, trivially copyable
// record.
#pragma once

#include <array>

#include "editing/session.h"

namespace shell {

// The country menu's labels, copied at start-up.
struct Menu {
  std::array<std::array<char, 30>, 86> landen{};
};

struct EditorState : editing::TeamSession {
  Menu menu;
};

}  // namespace shell
