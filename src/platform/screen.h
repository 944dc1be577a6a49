// The platform core's own view of the screen state, shared by its drawing, presenting and
// output files. The editor uses graphics.h and console.h instead.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Back to the state of a program start: text mode, blank text screen with the cursor at
// column 1, row 1, blank framebuffer with the default palette, and the generator's start seed.
void reset_screen();
void reset_graphics();
void reset_text_screen();
void reset_random();

// The framebuffer of palette indexes, screen_width * screen_height, row by row.
const unsigned char* framebuffer_pixels();

// Appends a string as the trace writes it: in double quotes, '"' and '\' escaped by a
// backslash, bytes outside 0x20..0x7E as \xNN.
void append_trace_quote(std::string& out, std::string_view text);

}  // namespace platform
