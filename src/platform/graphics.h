// The 16-colour 640x480 graphics screen in the BGI model.
//
// Everything draws into one framebuffer of palette indexes; the backend presents it when
// the editor waits. Coordinates are pixels, origin top left, corners inclusive, and all
// drawing is clipped to the screen.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

// Fill patterns and text directions as the BGI numbers them.
constexpr int EMPTY_FILL = 0;  // always paints colour 0, whatever the fill colour
constexpr int SOLID_FILL = 1;
constexpr int HORIZ_DIR = 0;
constexpr int VERT_DIR = 1;    // a quarter turn counter-clockwise, reading bottom to top
constexpr int DEFAULT_FONT = 0;

// Starts (or restarts) graphics mode: blank screen, default palette, colour 15, solid
// fill in colour 15, horizontal size-1 text. The outcome is read with graphresult().
void initgraph();
// 0 after a successful initgraph, otherwise an error code for grapherrormsg.
int graphresult();
std::string grapherrormsg(int code);
// Back to the 80x25 text screen as it was before graphics started.
void closegraph();
bool in_graphics_mode();

// Palette entry 0..15 shows EGA colour 0..63.
void setpalette(int entry, int colour);
void clearviewport();
void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);
void bar(int left, int top, int right, int bottom);
void rectangle(int left, int top, int right, int bottom);
void line(int x1, int y1, int x2, int y2);
// Code-page-437 bytes; only glyph pixels are set (transparent background).
void outtextxy(int x, int y, std::string_view text);
void settextstyle(int font, int direction, int size);

// Read-back, for tests and for presenting.
int getpixel(int x, int y);
struct Rgb {
  unsigned char r, g, b;
};
// The colour palette entry 0..15 shows now.
Rgb palette_rgb(int entry);
// The 64 EGA colours: bit 0 two thirds of blue, bit 1 of green, bit 2 of red, bit 3 one
// third of blue, bit 4 of green, bit 5 of red.
Rgb ega_rgb(int colour);

}  // namespace platform
