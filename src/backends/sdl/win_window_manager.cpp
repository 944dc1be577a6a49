// The display on systems without X11 (Windows): its desktop always has a window manager,
// and there are no X protocol errors to report.
#include "backends/sdl/window_manager.h"

namespace platform {

bool has_window_manager(SDL_Window*) { return true; }

void report_x_errors() {}

}  // namespace platform
