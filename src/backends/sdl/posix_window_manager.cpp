/*
 * Asks the X server whether a window manager has announced itself, and swaps Xlib's error handler
 * for one that logs and carries on.
 */
#include "backends/sdl/window_manager.h"

#include <cstdio>

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

// A running window manager names its check window on the root window.
bool has_window_manager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Without X11 there is nothing to query, so a manager is assumed.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // True means look up only: None says no client has created this name.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &remaining, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
}

namespace {

// Xlib's default handler would exit the process; the return value is ignored.
int report_error(Display*, XErrorEvent* error) {
  std::fprintf(stderr, "pitchora-edit: X error %d (request %d), ignored\n", error->error_code,
               error->request_code);
  return 0;
}

}  // namespace

void report_x_errors() { XSetErrorHandler(report_error); }

}  // namespace platform
