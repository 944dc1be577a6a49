// The screen as the user sees it, for presenting and for captures.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The current screen as screen_width x screen_height RGBA pixels (4 bytes each, row by
// row). Graphics mode: the framebuffer in its palette colours. Text mode: the 80x25 text
// screen drawn with the 8x16 font in light grey on black (640x400), its rows stretched to
// 480 lines the way a DOS text screen filled the monitor.
std::vector<unsigned char> render_screen_rgba();
// The same into IMAGE, which is sized once and then reused: a window presents many frames.
void render_screen_rgba(std::vector<unsigned char>& image);

// The PrintScreen key: saves the current screen in the current directory under a new
// numbered name (pitchora-NNNN.png in graphics mode, pitchora-NNNN.txt with the text screen
// as UTF-8 in text mode) without ever replacing a file. Returns the name, or an empty
// string when nothing could be saved.
std::string save_print_screen();

}  // namespace platform
