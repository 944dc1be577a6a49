// pitchora-first-frame: on the display of $DISPLAY, started before the program it times,
// prints "ready" once it watches, then waits for the next top-level window to be mapped
// and its middle pixel to turn black (the first frame both the editor and the floor
// program present), and prints the moment as seconds since the epoch (as date +%s.%N).
// Start the display with a white root (Xvfb -wr), so a window not yet drawn is not black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <ctime>

namespace {

bool middle_is_black(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const bool black = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0;
  XDestroyImage(image);
  return black;
}

int ignore_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

int program_main(int, char**) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "pitchora-first-frame: no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_error);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  Window window = 0;
  while (!window) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) window = event.xmap.window;
  }
  const timespec pause{0, 1000000};
  while (!middle_is_black(display, window)) nanosleep(&pause, nullptr);
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("%ld.%09ld\n", static_cast<long>(now.tv_sec), now.tv_nsec);
  return 0;
}
