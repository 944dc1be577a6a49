// Mouse translation of the window backend: SDL's button and wheel events become the
// editor's mouse events (platform/mouse.h), at positions of the 640x480 screen. The window
// position is taken to the window's pixels (they differ on a high-density display)
// and then out of the scaled, letterboxed screen; a click on the bars gives nothing.
#pragma once

// Named from the system include directory, so code without SDL's own include path (the
// tests) can use this header.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <vector>

#include "platform/mouse.h"

namespace platform {

struct WindowGeometry {
  int window_w, window_h;  // the window, in the units of its events
  int output_w, output_h;  // the window's drawing area, in pixels
  ShownScreen shown;       // where the screen is drawn in the output
};

// The geometry of a window now, with `shown` the backend's own rule for where the screen
// goes in an output of a size.
WindowGeometry window_geometry(SDL_Window* window, SDL_Rect (*shown)(int output_w, int output_h));

// The input codes (mouse_code) of one SDL event: a left click or double click, or one per
// wheel notch; none for any other event.
std::vector<int> mouse_codes(const SDL_Event& event, const WindowGeometry& geometry);

}  // namespace platform
