// The graphics screen: a framebuffer of palette indexes and the BGI drawing operations.
//
// Sections: state, pixel helpers, mode and palette, drawing, text, read-back.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/screen_internal.h"
#include "platform/trace.h"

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

// Eight pixels at once: a palette index in every byte of a word, and pixels read and
// written as words (in memory order, whatever the machine's byte order).
constexpr std::uint64_t every_byte = 0x0101010101010101ULL;

std::uint64_t load_word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

void store_word(unsigned char* p, std::uint64_t word) { std::memcpy(p, &word, sizeof word); }

// Sets n pixels from p, in 16-byte stores where the span allows (the last one overlapping
// the one before it). Spans are short (a bar row, an outline): there, plain stores beat the
// string instruction that the compiler makes of a memset whose length it knows is bounded.
void fill_span(unsigned char* p, unsigned char colour, std::size_t n) {
  const std::uint64_t word = every_byte * colour;
  if (n >= 16) {
    const std::uint64_t block[2] = {word, word};
    for (std::size_t k = 0; k + 16 <= n; k += 16) std::memcpy(p + k, block, 16);
    std::memcpy(p + n - 16, block, 16);
  } else if (n >= 8) {
    store_word(p, word);
    store_word(p + n - 8, word);
  } else {
    for (std::size_t k = 0; k < n; ++k) p[k] = colour;
  }
}

// Fills the rectangle between two corners (both included, in either order), clipped.
void fill(long long x1, long long y1, long long x2, long long y2, int colour) {
  long long left = std::max(std::min(x1, x2), 0LL);
  long long right = std::min(std::max(x1, x2), static_cast<long long>(screen_width - 1));
  long long top = std::max(std::min(y1, y2), 0LL);
  long long bottom = std::min(std::max(y1, y2), static_cast<long long>(screen_height - 1));
  if (left > right) return;
  const auto width = static_cast<std::size_t>(right - left + 1);
  for (long long y = top; y <= bottom; ++y)
    fill_span(&state.pixels[y * screen_width + left], static_cast<unsigned char>(colour), width);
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

// "NAME N1 N2 ...", written into line: room for any operation's name and five numbers.
using NumbersLine = std::array<char, 128>;

std::string_view format_numbers(NumbersLine& line, std::string_view name, std::initializer_list<long long> values) {
  char* end = std::copy(name.begin(), name.end(), line.data());
  for (long long v : values) {
    *end++ = ' ';
    end = std::to_chars(end, line.data() + line.size(), v).ptr;
  }
  return {line.data(), static_cast<std::size_t>(end - line.data())};
}

// One trace line: the operation's name and its numbers. A line is only built while a trace
// sink is installed; the window has none, so drawing there costs no text at all.
void trace_operation(std::string_view name, std::initializer_list<long long> values = {}) {
  TraceSink* sink = trace_sink();
  if (!sink) return;
  NumbersLine line;
  sink->line(format_numbers(line, name, values));
}

// The text line "text X Y COLOUR h|v SIZE" and the quoted string. It is built in a buffer
// that lives between operations, so a string of any length costs no allocation.
std::string text_line;

void trace_text(int x, int y, int colour, int direction, int size, std::string_view text) {
  TraceSink* sink = trace_sink();
  if (!sink) return;
  NumbersLine numbers;
  text_line.assign(format_numbers(numbers, "text", {x, y, colour}));
  text_line.append(direction == VERT_DIR ? " v" : " h");
  text_line.append(format_numbers(numbers, "", {size}));
  text_line.push_back(' ');
  append_trace_quote(text_line, text);
  sink->line(text_line);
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
  trace_operation("graph on");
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
  trace_operation("graph off");
}

bool in_graphics_mode() { return state.active; }

// Entries outside 0..15 or colours outside 0..63 are ignored, as the graphics library did.
void setpalette(int entry, int colour) {
  trace_operation("palette", {entry, colour});
  if (entry < 0 || entry > 15 || colour < 0 || colour > 63) return;
  state.drawing.palette[entry] = colour;
}

void clearviewport() {
  state.pixels.fill(0);
  trace_operation("clear");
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
  trace_operation("bar", {left, top, right, bottom, colour});
  fill(left, top, right, bottom, colour);
}

void rectangle(int left, int top, int right, int bottom) {
  int colour = state.drawing.colour;
  trace_operation("rect", {left, top, right, bottom, colour});
  fill(left, top, right, top, colour);
  fill(left, bottom, right, bottom, colour);
  fill(left, top, left, bottom, colour);
  fill(right, top, right, bottom, colour);
}

void line(int x1, int y1, int x2, int y2) {
  trace_operation("line", {x1, y1, x2, y2, state.drawing.colour});
  draw_line(x1, y1, x2, y2, state.drawing.colour);
}

// [text] -------------------------------------------------------------------------------

namespace {

// A glyph as it sits in its cell: eight rows, bit 7 the leftmost pixel. Vertical text turns
// the font's glyph a quarter turn counter-clockwise: its top row becomes the cell's left
// column and its right end the cell's top, so cell row r, column c shows font row c,
// column 7 - r.
using CellRows = std::array<unsigned char, 8>;

CellRows cell_rows(unsigned char code, bool vertical) {
  CellRows rows{};
  for (int r = 0; r < 8; ++r) {
    if (!vertical) {
      rows[r] = font8x8[code][r];
      continue;
    }
    for (int c = 0; c < 8; ++c) rows[r] |= static_cast<unsigned char>(((font8x8[code][c] >> r) & 1) << (7 - c));
  }
  return rows;
}

// For each row of eight pixels, the bytes its set bits cover: 0xFF under a set bit.
using RowMask = std::array<unsigned char, 8>;
constexpr std::array<RowMask, 256> row_masks = [] {
  std::array<RowMask, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int c = 0; c < 8; ++c) masks[bits][c] = (bits & (0x80 >> c)) ? 0xFF : 0x00;
  }
  return masks;
}();

// One line of a cell: its set pixels take the colour, the others keep theirs (text is
// transparent). masks holds one word per eight pixels of the line.
void blend_line(unsigned char* line, const std::uint64_t* masks, int words, std::uint64_t colour) {
  for (int w = 0; w < words; ++w) {
    unsigned char* p = line + 8 * w;
    store_word(p, (load_word(p) & ~masks[w]) | (colour & masks[w]));
  }
}

// The masks of one cell row at a size above 1: size words (8 x size pixels), each font
// pixel covering size bytes. Sizes run up to 10.
using LineMasks = std::array<std::uint64_t, 10>;

void cell_row_masks(unsigned char bits, int size, LineMasks& masks) {
  std::array<unsigned char, sizeof masks> expanded;
  for (int px = 0; px < 8 * size; ++px) expanded[px] = row_masks[bits][px / size];
  std::memcpy(masks.data(), expanded.data(), static_cast<std::size_t>(8 * size));
}

// A cell wholly on the screen, so no clipping is needed. Every row is blended, blank ones
// too (their mask changes nothing): cheaper than a branch that glyph shapes make
// unpredictable. At size 1, which nearly all text has, a cell row is one word.
void blit_on_screen(long long x, long long y, const CellRows& rows, int size, unsigned char colour) {
  const std::uint64_t colour_word = every_byte * colour;
  if (size == 1) {
    for (int r = 0; r < 8; ++r) {
      const std::uint64_t mask = load_word(row_masks[rows[r]].data());
      blend_line(&state.pixels[(y + r) * screen_width + x], &mask, 1, colour_word);
    }
    return;
  }
  for (int r = 0; r < 8; ++r) {
    LineMasks masks;
    cell_row_masks(rows[r], size, masks);
    const long long first_line = y + static_cast<long long>(r) * size;
    for (long long py = first_line; py < first_line + size; ++py)
      blend_line(&state.pixels[py * screen_width + x], masks.data(), size, colour_word);
  }
}

// A cell partly or wholly off the screen: only its pixels on the screen are set.
void blit_clipped(long long x, long long y, const CellRows& rows, int size, unsigned char colour) {
  const long long cell = 8LL * size;
  const long long left = std::max(x, 0LL), right = std::min(x + cell, static_cast<long long>(screen_width));
  const long long top = std::max(y, 0LL), bottom = std::min(y + cell, static_cast<long long>(screen_height));
  for (long long py = top; py < bottom; ++py) {
    const unsigned char bits = rows[static_cast<std::size_t>((py - y) / size)];
    unsigned char* line = &state.pixels[py * screen_width];
    for (long long px = left; px < right; ++px) {
      if (bits & (0x80 >> ((px - x) / size))) line[px] = colour;
    }
  }
}

// One glyph with its cell's top-left corner at (x, y); each font pixel is a size x size block.
void draw_glyph(long long x, long long y, unsigned char code, const DrawingState& d) {
  const CellRows rows = cell_rows(code, d.direction == VERT_DIR);
  const long long cell = 8LL * d.size;
  const auto colour = static_cast<unsigned char>(d.colour);
  if (x >= 0 && y >= 0 && x + cell <= screen_width && y + cell <= screen_height) {
    blit_on_screen(x, y, rows, d.size, colour);
  } else {
    blit_clipped(x, y, rows, d.size, colour);
  }
}

}  // namespace

// Horizontal text runs left to right from (x, y); vertical text reads bottom to top, so
// its first character sits in the bottom cell of the column that starts at y.
void outtextxy(int x, int y, std::string_view text) {
  const DrawingState& d = state.drawing;
  trace_text(x, y, d.colour, d.direction, d.size, text);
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
