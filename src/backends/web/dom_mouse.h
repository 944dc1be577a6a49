// Mouse translation of the browser edition: the page's mousedown and wheel events on its
// canvas become the editor's mouse events (platform/mouse.h), at positions of the 640x480
// screen. The page hands the events over as they are; the scale of the canvas, the
// display's pixel ratio and the wheel's units are taken out here.
#pragma once

#include <vector>

#include "platform/mouse.h"

namespace platform {

// Where a pointer event happened, as the page measures it: the offset from the canvas's
// top-left corner and the canvas's size on the page, in CSS pixels, and the display's
// device pixels per CSS pixel (window.devicePixelRatio).
struct DomPointer {
  double x, y;
  double width, height;
  double pixel_ratio;
};

// A mousedown: MouseEvent.button (0 the primary button) and MouseEvent.detail (the press's
// count in a quick series of presses at one place).
struct DomPress {
  DomPointer at;
  int button;
  int detail;
};

// A wheel event: WheelEvent.deltaY (positive towards the user) in WheelEvent.deltaMode's
// unit (0 pixels, 1 lines, 2 pages).
struct DomWheel {
  DomPointer at;
  double delta_y;
  int delta_mode;
};

// The input codes (mouse_code) of one press: a click, or a double click for the second
// press of each pair; none for another button or a press outside the screen.
std::vector<int> mouse_codes(const DomPress& press);

// The wheel's notches. Browsers report a notch in different units and sizes (100 pixels
// in Chromium, 3 lines in Firefox, less on some systems), and touchpads report a stroke
// as many small deltas; each event that makes at least half a notch, alone or with the
// small ones before it in the same direction, counts as its rounded number of notches
// (at least one, at most ten).
class DomWheelNotches {
 public:
  // One code per notch; none for a wheel outside the screen.
  std::vector<int> mouse_codes(const DomWheel& wheel);

 private:
  double pending_ = 0;  // notches not yet counted, signed as delta_y
};

}  // namespace platform
