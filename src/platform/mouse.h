// The mouse as the editor's screens see it: clicks and wheel notches at positions of the
// 640x480 screen, in their place among the key bytes. Backends take out the window's scale
// and letterbox at the edge; no screen ever sees a window position.
#pragma once

#include <optional>

namespace platform {

enum class MouseAction { click, double_click, wheel_up, wheel_down };

// What a backend delivers, in order among the key bytes (through Backend::wait_key, as
// mouse_code), with Backend::key_waiting true while one waits:
// - a press of the primary button as a click, except that the second press of a double
//   click is a double_click instead (SDL's clicks count of 2, a browser's detail of 2);
// - each wheel notch as one wheel_up (away from the user) or wheel_down;
// - positions on the 640x480 screen (screen_event below takes out the scale and the bars);
//   nothing for a press on the bars.
struct MouseEvent {
  MouseAction action;
  int x, y;  // on the 640x480 screen
};

// A backend hands a mouse event to the editor through Backend::wait_key as this code, which
// lies above the key bytes 0..255, so that it keeps its place among the keys.
int mouse_code(const MouseEvent& event);
// The event of a code from wait_key; nothing for a key byte.
std::optional<MouseEvent> mouse_of_code(int code);

// Where the 640x480 screen is shown in a backend's output, in output pixels.
struct ShownScreen {
  int left, top, width, height;
};
// The screen position under output pixel (x, y); nothing in the bars around the screen.
std::optional<MouseEvent> screen_event(MouseAction action, int x, int y, const ShownScreen& shown);

// What a screen that takes the mouse reads: a key byte, or a mouse event.
struct Input {
  int key = 0;  // the byte, when mouse is empty
  std::optional<MouseEvent> mouse;
};
// Waits for the next key byte or mouse event; bytes given back by ungetch come first.
Input read_input();
// Gives a key byte back: the next read (getch, read_input) returns it, before anything else.
// The screens turn a click into the key it stands for this way.
void ungetch(int byte);

// Waits for a key or a click: "any key" also means a click. Returns the key byte, or
// `clicked`. The double_click half of a double click and the wheel are passed over, so a
// double click counts once.
constexpr int clicked = 0x100;
int getch_or_click();

}  // namespace platform
