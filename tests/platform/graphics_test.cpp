// Pixel rules of the drawing operations, the palette, the font and the trace lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/graphics.h"
#include "support/screen.h"

namespace platform {
namespace {

// Gives a test blank graphics mode with the default styles. The Palette, Mode and Trace suites do
// without it because they check initgraph itself or the trace from its first line.
class Graphics : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::start_headless("");
    initgraph();
    // Comes after initgraph, which writes "graph on", so a test finds only its own operations in
    // the trace.
    test_support::clear_trace();
  }
};

// The set pixels inside a window, as rows of '#' and '.', for readable expectations.
std::vector<std::string> picture(int left, int top, int right, int bottom) {
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    // Both ends are included, and a nonzero colour of whatever value gives '#'. A pixel painted in
    // colour 0 cannot be told from a blank one here, so tests that care about the colour ask
    // getpixel or count_pixels.
    for (int x = left; x <= right; ++x) row += getpixel(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Scans the whole screen, so it also catches stray pixels that a picture of a small window would
// miss.
int count_pixels(int colour) {
  int n = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) n += getpixel(x, y) == colour;
  }
  return n;
}

TEST_F(Graphics, BarFillsBothCornersAndNothingBeyond) {
  setfillstyle(SOLID_FILL, 4);
  bar(10, 20, 13, 22);
  EXPECT_EQ(picture(9, 19, 14, 23), (std::vector<std::string>{
                                        "......",
                                        ".####.",
                                        ".####.",
                                        ".####.",
                                        "......",
                                    }));
  EXPECT_EQ(getpixel(13, 22), 4);
  // Both corners belong to the bar: columns 10 to 13 and rows 20 to 22 make 4 * 3 = 12 pixels.
  EXPECT_EQ(count_pixels(4), 12);
}

TEST_F(Graphics, EmptyFillPaintsColourZeroWhateverTheColour) {
  setfillstyle(SOLID_FILL, 9);
  bar(0, 0, 9, 9);
  setfillstyle(EMPTY_FILL, 14);
  bar(2, 2, 4, 4);
  EXPECT_EQ(getpixel(3, 3), 0);
  EXPECT_EQ(getpixel(1, 1), 9);
  // The empty bar cuts a 3x3 hole, columns and rows 2 to 4, into the 10x10 square.
  EXPECT_EQ(count_pixels(9), 100 - 9);
  // The trace names the colour really painted, 0, and not the 14 given to setfillstyle.
  EXPECT_EQ(test_support::trace_lines().back(), "bar 2 2 4 4 0");
}

TEST_F(Graphics, RectangleIsAOnePixelOutlineThroughBothCorners) {
  setcolor(4);
  rectangle(5, 5, 9, 8);
  EXPECT_EQ(picture(4, 4, 10, 9), (std::vector<std::string>{
                                      ".......",
                                      ".#####.",
                                      ".#...#.",
                                      ".#...#.",
                                      ".#####.",
                                      ".......",
                                  }));
}

TEST_F(Graphics, LinesIncludeBothEndPoints) {
  setcolor(2);
  line(0, 0, 3, 3);
  line(10, 0, 6, 0);
  // Six columns for three rows, so columns 3, 5 and 7 fall exactly halfway between two rows. The
  // picture fixes the choice as the upper one: column 3, at 8.5, is set in row 8.
  line(2, 9, 8, 6);
  EXPECT_EQ(picture(0, 0, 10, 9), (std::vector<std::string>{
                                      "#.....#####",
                                      ".#.........",
                                      "..#........",
                                      "...#.......",
                                      "...........",
                                      "...........",
                                      ".......##..",
                                      ".....##....",
                                      "...##......",
                                      "..#........",
                                  }));
  // Drawn the other way round, the same line covers the same pixels.
  std::vector<std::string> before = picture(0, 0, 20, 20);
  // Redrawing from the opposite ends in colour 0 has to erase the lines completely. If a halfway
  // pixel were rounded differently in this direction, the old one would stay behind as '#'.
  setcolor(0);
  line(8, 6, 2, 9);
  line(3, 3, 0, 0);
  line(6, 0, 10, 0);
  EXPECT_EQ(picture(0, 0, 20, 20), std::vector<std::string>(21, std::string(21, '.')));
  // Shows that there was something to erase; otherwise the blank picture above would prove
  // nothing.
  EXPECT_EQ(before[9][2], '#');
}

// Shapes partly or wholly off the screen draw what is on it and never touch memory beyond.
TEST_F(Graphics, DrawingIsClippedAtEveryEdge) {
  setfillstyle(SOLID_FILL, 1);
  bar(-5, -5, 1, 1);
  bar(638, 478, 700, 900);
  setcolor(3);
  rectangle(-10, 100, 645, 110);
  line(-100, 200, 700, 200);
  line(320, -50, 320, 50);
  // Falls one row per column from (600, 400), so it leaves the screen at column 639 in row 439,
  // which the last expectation checks.
  line(600, 400, 700, 500);
  // From here to the short diagonal, the shapes lie wholly outside, some by a single pixel: a bar
  // ending at -1, one starting at column 640 and a rectangle starting at row 480.
  bar(-100, -100, -1, -1);
  bar(640, 0, 700, 479);
  rectangle(0, 480, 10, 490);
  line(-20, -20, -5, -1);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
  // Only the first 10 columns and rows of this text are on the screen. Font row 2, column 2 of the
  // A falls on the corner square that the second bar filled; it is clear in the glyph, so the
  // bar's four pixels survive.
  outtextxy(630, 470, "AB");
  outtextxy(-1000, -1000, "AB");

  // Either corner bar keeps a 2x2 square: columns and rows 0 to 1 at the top left, 638 to 639 and
  // 478 to 479 at the bottom right.
  EXPECT_EQ(count_pixels(1), 4 + 4);
  EXPECT_EQ(getpixel(0, 0), 1);
  EXPECT_EQ(getpixel(639, 479), 1);
  EXPECT_EQ(getpixel(0, 100), 3);
  EXPECT_EQ(getpixel(639, 110), 3);
  EXPECT_EQ(getpixel(0, 105), 0);  // the left side is off the screen
  EXPECT_EQ(getpixel(0, 200), 3);
  EXPECT_EQ(getpixel(639, 200), 3);
  EXPECT_EQ(getpixel(320, 0), 3);
  EXPECT_EQ(getpixel(639, 439), 3);
}

TEST_F(Graphics, TextSetsOnlyGlyphPixels) {
  setfillstyle(SOLID_FILL, 1);
  bar(0, 0, 15, 7);
  setcolor(14);
  outtextxy(0, 0, "II");
  // Background pixels keep the bar's colour: the text is transparent.
  int text = 0, background = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      text += getpixel(x, y) == 14;
      background += getpixel(x, y) == 1;
    }
  }
  EXPECT_GT(text, 0);
  // Two 8x8 cells hold 128 pixels. The sum reaches that only if no pixel has a third colour, such
  // as a 0 painted behind the letters.
  EXPECT_EQ(text + background, 128);
  EXPECT_EQ(picture(0, 0, 7, 7), picture(8, 0, 15, 7));  // the second cell starts 8 to the right
}

// Each pixel of the 8x8 glyph is a 4x4 block at size 4, cells 32 wide.
TEST_F(Graphics, SizeFourScalesEachFontPixelToABlock) {
  setcolor(15);
  outtextxy(0, 0, "\x9a");
  // The glyph drawn at the default size 1 serves as the mask for the large one, so the test does
  // not depend on the glyph's shape.
  std::vector<std::string> small = picture(0, 0, 7, 7);
  clearviewport();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
  outtextxy(100, 50, "\x9a\x9a");
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The remainder brings the second cell back to the first, and dividing by 4 finds the font
      // pixel. For x = 37, y = 9 that is row 9 / 4 = 2, column (37 % 32) / 4 = 1.
      bool expected = small[y / 4][(x % 32) / 4] == '#';
      ASSERT_EQ(getpixel(100 + x, 50 + y) != 0, expected) << x << "," << y;
    }
  }
}

// A quarter turn counter-clockwise: the glyph's top row becomes the cell's left column,
// its right end the top. The string reads bottom to top.
TEST_F(Graphics, VerticalTextTurnsGlyphsAndStartsInTheBottomCell) {
  setcolor(15);
  outtextxy(0, 0, "L");
  outtextxy(8, 0, "T");
  std::vector<std::string> l = picture(0, 0, 7, 7), t = picture(8, 0, 15, 7);
  clearviewport();
  settextstyle(DEFAULT_FONT, VERT_DIR, 1);
  outtextxy(200, 100, "LTL");
  // The given point is the top left of the whole 24-pixel column, so three characters take rows
  // 100 to 123. The cells are listed from the bottom up to match the order of the string.
  std::vector<std::string> cells[3] = {picture(200, 116, 207, 123), picture(200, 108, 207, 115),
                                       picture(200, 100, 207, 107)};
  const std::vector<std::string>* glyphs[3] = {&l, &t, &l};
  for (int k = 0; k < 3; ++k) {
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Font row 1, column 6 lands in cell row 7 - 6 = 1, cell column 1, which for the first
        // character is the screen pixel (201, 117).
        EXPECT_EQ(cells[k][7 - column][row], (*glyphs[k])[row][column]) << k << ": " << row << "," << column;
      }
    }
  }
  // The column to the right and the row below stay blank, so the turned text does not spill out of
  // its cells.
  EXPECT_EQ(picture(208, 100, 208, 123), std::vector<std::string>(24, "."));
  EXPECT_EQ(picture(200, 124, 207, 124), std::vector<std::string>{"........"});
}

// The other text tests here compare one drawing with another and would pass with a wrong glyph.
// This one fixes the actual shapes for the bytes 0x9A and 0x9C.
TEST_F(Graphics, CodePageGlyphsUmlautUAndPound) {
  setcolor(15);
  outtextxy(0, 0, "\x9a\x9c");
  EXPECT_EQ(picture(0, 0, 15, 7), (std::vector<std::string>{
                                      "##...##...###...",
                                      ".........##.##..",
                                      "##...##..##..#..",
                                      "##...##.####....",
                                      "##...##..##.....",
                                      "##...##..##..##.",
                                      ".#####..######..",
                                      "................",
                                  }));
}

TEST(Palette, EditorPaletteGivesItsSixteenColours) {
  test_support::start_headless("");
  initgraph();
  for (int i = 0; i < 16; ++i) setpalette(i, i);
  // Bits 0, 1 and 2 of the value add 170 to blue, green and red, and bit 3 adds 85 to blue. So 13
  // = 8 + 4 + 1 gives red 170 and blue 170 + 85 = 255.
  const Rgb expected[16] = {{0, 0, 0},     {0, 0, 170},   {0, 170, 0},    {0, 170, 170},
                            {170, 0, 0},   {170, 0, 170}, {170, 170, 0},  {170, 170, 170},
                            {0, 0, 85},    {0, 0, 255},   {0, 170, 85},   {0, 170, 255},
                            {170, 0, 85},  {170, 0, 255}, {170, 170, 85}, {170, 170, 255}};
  for (int i = 0; i < 16; ++i) {
    Rgb c = palette_rgb(i);
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), (std::vector<int>{expected[i].r, expected[i].g, expected[i].b}))
        << "entry " << i;
  }
}

TEST(Palette, InitgraphRestoresTheStandardLook) {
  test_support::start_headless("");
  initgraph();
  // Both changes must be gone after the second initgraph: entry 6 returns from (170, 170, 0) to
  // (170, 85, 0), and entry 15 from dark blue to white.
  setpalette(6, 6);
  setpalette(15, 1);
  closegraph();
  initgraph();
  const Rgb expected[16] = {{0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                            {170, 0, 0},    {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                            {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                            {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    Rgb c = palette_rgb(i);
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), (std::vector<int>{expected[i].r, expected[i].g, expected[i].b}))
        << "entry " << i;
  }
}

TEST(Mode, InitgraphStartsBlankWithDefaultStyles) {
  test_support::start_headless("");
  initgraph();
  setcolor(2);
  setfillstyle(EMPTY_FILL, 3);
  settextstyle(DEFAULT_FONT, VERT_DIR, 4);
  bar(0, 0, 639, 479);
  // The empty bar before this one painted colour 0, so a solid one is needed to leave the screen
  // visibly filled for initgraph to blank.
  setfillstyle(SOLID_FILL, 5);
  bar(0, 0, 639, 479);
  closegraph();
  EXPECT_FALSE(in_graphics_mode());
  initgraph();
  EXPECT_TRUE(in_graphics_mode());
  EXPECT_EQ(graphresult(), 0);
  EXPECT_EQ(getpixel(0, 0), 0);
  EXPECT_EQ(getcolor(), 15);
  test_support::clear_trace();
  bar(1, 1, 2, 2);
  outtextxy(3, 4, "x");
  // The fill and text styles are read back through the trace: the bar is solid in colour 15, the
  // text horizontal (h) at size 1.
  EXPECT_EQ(test_support::trace_lines(), (std::vector<std::string>{"bar 1 1 2 2 15", "text 3 4 15 h 1 \"x\""}));
}

// The trace is not cleared after initgraph, so "graph on" is the first line. Setting a colour or
// style writes no line of its own; it shows in the operations that follow.
TEST(Trace, OneLinePerOperationWithTheEditorsArguments) {
  test_support::start_headless("");
  initgraph();
  setpalette(6, 6);
  clearviewport();
  setcolor(4);
  setfillstyle(SOLID_FILL, 7);
  // The trace keeps the corners as given, neither put in order nor clipped to the screen.
  bar(700, -3, 10, 20);
  rectangle(1, 2, 3, 4);
  line(-5, 6, 7, 8);
  settextstyle(DEFAULT_FONT, VERT_DIR, 1);
  // Quotes and backslashes get a backslash, and bytes outside printable ASCII become \x with two
  // capital hex digits. The tilde, 0x7E, is the last byte written plainly; 0x7F is already
  // escaped.
  outtextxy(9, 10, "Say \"hi\" \\ M\x9an\x01\x7f~");
  closegraph();
  EXPECT_EQ(test_support::trace_lines(), (std::vector<std::string>{
                                  "graph on",
                                  "palette 6 6",
                                  "clear",
                                  "bar 700 -3 10 20 7",
                                  "rect 1 2 3 4 4",
                                  "line -5 6 7 8 4",
                                  "text 9 10 4 v 1 \"Say \\\"hi\\\" \\\\ M\\x9An\\x01\\x7F~\"",
                                  "graph off",
                              }));
}

}  // namespace
}  // namespace platform
