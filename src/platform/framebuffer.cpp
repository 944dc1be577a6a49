// The graphics screen: a framebuffer of palette indexes and the BGI drawing operations.
//
// Sections: state, pixel helpers, mode and palette, drawing, text, read-back.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace platform {

namespace {

// [state] ------------------------------------------------------------------------------

// The standard sixteen-colour look: which EGA colour each palette entry shows at start.
constexpr std::array<int, 16> default_palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

constexpr int grNotDetected = -2;

// Error texts of the graphics library by result code (0, -1, -2, ...).
constexpr std::array<const char*, 19> error_texts = {
    "No error",
    "(BGI) graphics not installed",
    "Graphics hardware not detected",
    "Device driver file not found",
    "Invalid device driver file",
    "Not enough memory to load driver",
    "Out of memory in scan fill",
    "Out of memory in flood fill",
    "Font file not found",
    "Not enough memory to load font",
    "Invalid graphics mode for selected driver",
    "Graphics error",
    "Graphics I/O error",
    "Invalid font file",
    "Invalid font number",
    "Invalid device number",
    "Graphics error",
    "Graphics error",
    "Invalid version number",
};

struct DrawingState {
  std::array<int, 16> palette = default_palette;
  int colour = 15;
  int fill_pattern = SOLID_FILL;
  int fill_colour = 15;
  int direction = HORIZ_DIR;
  int size = 1;
};

struct GraphicsState {
  std::array<unsigned char, screen_width * screen_height> pixels{};
  DrawingState drawing;
  bool active = false;
  int result = 0;
  std::string failure;  // the backend's reason for the last failed start
};

GraphicsState state;

// [pixel helpers] ----------------------------------------------------------------------

// Fills the rectangle between two corners (both included, in either order), clipped.
void fill(long long x1, long long y1, long long x2, long long y2, int colour) {
  long long left = std::max(std::min(x1, x2), 0LL);
  long long right = std::min(std::max(x1, x2), static_cast<long long>(screen_width - 1));
  long long top = std::max(std::min(y1, y2), 0LL);
  long long bottom = std::min(std::max(y1, y2), static_cast<long long>(screen_height - 1));
  for (long long y = top; y <= bottom; ++y) {
    for (long long x = left; x <= right; ++x) state.pixels[y * screen_width + x] = static_cast<unsigned char>(colour);
  }
}

void plot(long long x, long long y, int colour) {
  if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return;
  state.pixels[y * screen_width + x] = static_cast<unsigned char>(colour);
}

bool outside_screen(long long x1, long long y1, long long x2, long long y2) {
  return std::max(x1, x2) < 0 || std::max(y1, y2) < 0 || std::min(x1, x2) >= screen_width ||
         std::min(y1, y2) >= screen_height;
}

// Bresenham's line, both end points included. It always runs left to right, so a line
// drawn again the other way round (to erase it) covers the same pixels.
void draw_line(long long x1, long long y1, long long x2, long long y2, int colour) {
  if (x1 == x2 || y1 == y2) return fill(x1, y1, x2, y2, colour);
  if (outside_screen(x1, y1, x2, y2)) return;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  long long dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
  long long step_x = x1 < x2 ? 1 : -1, step_y = y1 < y2 ? 1 : -1;
  long long error = dx + dy;
  for (;;) {
    plot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y1 += step_y;
    }
  }
}

void trace_line(const std::string& line) { backend().trace(line); }

std::string numbers(std::initializer_list<long long> values) {
  std::string out;
  for (long long v : values) out += " " + std::to_string(v);
  return out;
}

}  // namespace

// [mode and palette] -------------------------------------------------------------------

void reset_graphics() { state = GraphicsState{}; }

void initgraph() {
  std::string reason = backend().start_graphics();
  if (!reason.empty()) {
    state.result = grNotDetected;
    state.failure = reason;
    return;
  }
  state.pixels.fill(0);
  state.drawing = DrawingState{};
  state.active = true;
  state.result = 0;
  trace_line("graph on");
}

// The result stays until the next initgraph, so it can be read more than once.
int graphresult() { return state.result; }

std::string grapherrormsg(int code) {
  if (code != 0 && code == state.result && !state.failure.empty()) return state.failure;
  if (code <= 0 && -code < static_cast<int>(error_texts.size())) return error_texts[-code];
  return "Graphics error (" + std::to_string(code) + ")";
}

void closegraph() {
  if (state.active) backend().stop_graphics();
  state.active = false;
  trace_line("graph off");
}

bool in_graphics_mode() { return state.active; }

// Entries outside 0..15 or colours outside 0..63 are ignored, as the graphics library did.
void setpalette(int entry, int colour) {
  trace_line("palette" + numbers({entry, colour}));
  if (entry < 0 || entry > 15 || colour < 0 || colour > 63) return;
  state.drawing.palette[entry] = colour;
}

void clearviewport() {
  state.pixels.fill(0);
  trace_line("clear");
}

// [drawing] ----------------------------------------------------------------------------

void setcolor(int colour) { state.drawing.colour = colour & 15; }
int getcolor() { return state.drawing.colour; }

void setfillstyle(int pattern, int colour) {
  state.drawing.fill_pattern = pattern;
  state.drawing.fill_colour = colour & 15;
}

// Every pattern but the empty one paints solid in the fill colour.
void bar(int left, int top, int right, int bottom) {
  int colour = state.drawing.fill_pattern == EMPTY_FILL ? 0 : state.drawing.fill_colour;
  trace_line("bar" + numbers({left, top, right, bottom, colour}));
  fill(left, top, right, bottom, colour);
}

void rectangle(int left, int top, int right, int bottom) {
  int colour = state.drawing.colour;
  trace_line("rect" + numbers({left, top, right, bottom, colour}));
  fill(left, top, right, top, colour);
  fill(left, bottom, right, bottom, colour);
  fill(left, top, left, bottom, colour);
  fill(right, top, right, bottom, colour);
}

void line(int x1, int y1, int x2, int y2) {
  trace_line("line" + numbers({x1, y1, x2, y2, state.drawing.colour}));
  draw_line(x1, y1, x2, y2, state.drawing.colour);
}

// [text] -------------------------------------------------------------------------------

namespace {

// One glyph with its cell's top-left corner at (x, y); each font pixel is a size x size
// block. Turned a quarter turn counter-clockwise, the glyph's top row becomes the cell's
// left column and its right end the cell's top.
void draw_glyph(long long x, long long y, unsigned char code, const DrawingState& d) {
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!(font8x8[code][row] & (0x80 >> column))) continue;
      bool vertical = d.direction == VERT_DIR;
      long long px = x + (vertical ? row : column) * d.size;
      long long py = y + (vertical ? 7 - column : row) * d.size;
      fill(px, py, px + d.size - 1, py + d.size - 1, d.colour);
    }
  }
}

}  // namespace

// Horizontal text runs left to right from (x, y); vertical text reads bottom to top, so
// its first character sits in the bottom cell of the column that starts at y.
void outtextxy(int x, int y, std::string_view text) {
  const DrawingState& d = state.drawing;
  trace_line("text" + numbers({x, y, d.colour}) + (d.direction == VERT_DIR ? " v" : " h") + numbers({d.size}) +
             " " + trace_quote(text));
  long long cell = 8LL * d.size;
  long long count = static_cast<long long>(text.size());
  for (long long k = 0; k < count; ++k) {
    auto code = static_cast<unsigned char>(text[k]);
    if (d.direction == VERT_DIR) {
      draw_glyph(x, y + (count - 1 - k) * cell, code, d);
    } else {
      draw_glyph(x + k * cell, y, code, d);
    }
  }
}

// Only the built-in 8x8 font exists; sizes run from 1 to 10 as in the graphics library.
void settextstyle(int, int direction, int size) {
  state.drawing.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
  state.drawing.size = std::clamp(size, 1, 10);
}

// [read-back] --------------------------------------------------------------------------

int getpixel(int x, int y) {
  if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return 0;
  return state.pixels[y * screen_width + x];
}

const unsigned char* framebuffer_pixels() { return state.pixels.data(); }

Rgb ega_rgb(int colour) {
  auto level = [colour](int two_thirds_bit, int one_third_bit) {
    return static_cast<unsigned char>((colour >> two_thirds_bit & 1) * 170 + (colour >> one_third_bit & 1) * 85);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

Rgb palette_rgb(int entry) { return ega_rgb(state.drawing.palette[entry & 15]); }

}  // namespace platform
