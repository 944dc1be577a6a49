// The cursor frame of the country menu and the club list: two nested rectangles round a
// name, the inner one drawn first.
#pragma once

#include "platform/graphics.h"

namespace display {

// The frame whose outer rectangle has its top-left corner at (x, y), in colour.
inline void cursor_frame(int x, int y, int colour) {
  platform::setcolor(colour);
  platform::rectangle(x + 1, y + 1, x + 132, y + 10);
  platform::rectangle(x, y, x + 133, y + 11);
}

}  // namespace display
