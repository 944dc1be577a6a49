// Internal to the platform core (the editor uses graphics.h and console.h): the screen
// state's resets and the raw framebuffer, shared by its drawing, presenting and capture
// files. Each is implemented beside the state it resets: reset_screen and reset_random in
// console.cpp, reset_graphics and framebuffer_pixels in graphics.cpp, reset_text_screen in
// text_screen.cpp.
#pragma once

namespace platform {

// Back to the state of a program start: text mode, blank text screen with the cursor at
// column 1, row 1, blank framebuffer with the default palette, and the generator's start seed.
void reset_screen();
void reset_graphics();
void reset_text_screen();
void reset_random();

// The framebuffer of palette indexes, screen_width * screen_height, row by row.
const unsigned char* framebuffer_pixels();

}  // namespace platform
