// What SDL does not tell about an X11 display.
#pragma once

#include <SDL.h>

namespace platform {

// Whether a window manager runs on the window's display (one that follows the desktop
// standard and so makes windows fullscreen on request). True for video drivers other than
// X11, which have their own compositor.
bool has_window_manager(SDL_Window* window);

// Makes an X protocol error a line on standard error instead of the end of the program.
// Called before SDL starts, so SDL's own handler passes errors on to this one, also while
// it shuts down: a wake-up it sends to the window just destroyed must not turn a clean
// exit (and the user's saved work) into exit code 1.
void report_x_errors();

}  // namespace platform
