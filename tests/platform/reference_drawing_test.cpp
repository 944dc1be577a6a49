// The drawing operations against a plain pixel-by-pixel model of the same rules, over many
// random shapes and texts, most of them partly off the screen: the fast row and glyph
// paths must set exactly the pixels the rules name, and nothing beyond the clipped span.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "backends/headless/headless.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "support/screen.h"

namespace platform {
namespace {

class Model {
 public:
  void set(int x, int y, int colour) {
    if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) pixels_[y * screen_width + x] = colour;
  }
  void bar(int left, int top, int right, int bottom, int colour) {
    for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
      for (int x = std::min(left, right); x <= std::max(left, right); ++x) set(x, y, colour);
  }
  void rectangle(int left, int top, int right, int bottom, int colour) {
    for (int x = std::min(left, right); x <= std::max(left, right); ++x) {
      set(x, top, colour);
      set(x, bottom, colour);
    }
    for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y) {
      set(left, y, colour);
      set(right, y, colour);
    }
  }
  // Horizontal text: each font pixel a size x size block, cells 8 x size apart.
  void text(int x, int y, const std::string& s, int size, int colour) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const int cell = x + static_cast<int>(8 * size * i);
      for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
          if (glyph(s[i], row, column)) bar(cell + column * size, y + row * size, cell + column * size + size - 1,
                                            y + row * size + size - 1, colour);
    }
  }
  // Vertical text at size 1: the first character in the bottom cell, each glyph a quarter
  // turn counter-clockwise (its top row becomes the cell's left column).
  void vertical_text(int x, int y, const std::string& s, int colour) {
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n; ++i) {
      const int cell_top = y + 8 * (n - 1 - i);
      for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
          if (glyph(s[i], row, column)) set(x + row, cell_top + 7 - column, colour);
    }
  }
  int at(int x, int y) const { return pixels_[y * screen_width + x]; }

 private:
  static bool glyph(char c, int row, int column) {
    return font8x8[static_cast<unsigned char>(c)][row] & (0x80 >> column);
  }
  std::array<int, screen_width * screen_height> pixels_{};
};

::testing::AssertionResult same_screen(const Model& model) {
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (getpixel(x, y) != model.at(x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << getpixel(x, y) << ", model "
                                             << model.at(x, y);
  return ::testing::AssertionSuccess();
}

TEST(ReferenceDrawing, RandomBarsRectanglesAndTextsSetExactlyTheModelsPixels) {
  test_support::start_headless("");
  initgraph();
  Model model;
  std::mt19937 random(20261220);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto coordinate = [&](int limit) { return pick(limit + 80) - 40; };
  // Widths and heights around the sizes the fast paths work in.
  constexpr std::array<int, 10> spans = {0, 1, 6, 7, 8, 15, 16, 17, 33, 100};
  for (int step = 0; step < 600; ++step) {
    const int colour = 1 + pick(15);
    const int x = coordinate(screen_width), y = coordinate(screen_height);
    const int right = x + spans[pick(10)], bottom = y + spans[pick(10)];
    std::string s;
    for (int k = 1 + pick(6); k > 0; --k) s += static_cast<char>(pick(256));
    switch (pick(4)) {
      case 0: {
        const bool empty = pick(4) == 0;
        setfillstyle(empty ? EMPTY_FILL : SOLID_FILL, colour);
        bar(x, y, right, bottom);
        model.bar(x, y, right, bottom, empty ? 0 : colour);
        break;
      }
      case 1:
        setcolor(colour);
        rectangle(x, y, right, bottom);
        model.rectangle(x, y, right, bottom, colour);
        break;
      case 2: {
        const int size = std::array{1, 1, 2, 4, 10}[pick(5)];
        setcolor(colour);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        outtextxy(x, y, s);
        model.text(x, y, s, size, colour);
        break;
      }
      default:
        setcolor(colour);
        settextstyle(DEFAULT_FONT, VERT_DIR, 1);
        outtextxy(x, y, s);
        model.vertical_text(x, y, s, colour);
        break;
    }
    if (step % 6 == 5) {
      ASSERT_TRUE(same_screen(model)) << "after step " << step;
    }
  }
}

}  // namespace
}  // namespace platform
