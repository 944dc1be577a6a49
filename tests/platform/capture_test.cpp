// The screen image (graphics and text mode), PNG output and PrintScreen captures.
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/headless/headless.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "support/png_reader.h"
#include "support/replay.h"
#include "support/screen.h"

namespace platform {
namespace {

std::vector<int> rgba_pixel(const std::vector<unsigned char>& image, int x, int y) {
  const unsigned char* p = &image[(static_cast<size_t>(y) * screen_width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(Capture, GraphicsScreenShowsPaletteColours) {
  test_support::start_headless("");
  initgraph();
  setpalette(1, 9);
  setfillstyle(SOLID_FILL, 1);
  bar(10, 10, 10, 10);
  std::vector<unsigned char> image = render_screen_rgba();
  ASSERT_EQ(image.size(), 640u * 480u * 4u);
  EXPECT_EQ(rgba_pixel(image, 10, 10), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(rgba_pixel(image, 11, 10), (std::vector<int>{0, 0, 0, 255}));
}

// The text screen is 640x400 of 8x16 cells shown on 480 lines: screen line y shows text
// line y * 400 / 480.
TEST(Capture, TextScreenFillsTheWholeHeight) {
  test_support::start_headless("");
  gotoxy(79, 25);
  text_printf("%c", 0xDB);  // the full block
  gotoxy(1, 1);
  text_write("\xDB");
  std::vector<unsigned char> image = render_screen_rgba();
  const std::vector<int> grey = {170, 170, 170, 255}, black = {0, 0, 0, 255};
  EXPECT_EQ(rgba_pixel(image, 0, 0), grey);
  EXPECT_EQ(rgba_pixel(image, 7, 18), grey);   // text line 15, still the first row
  EXPECT_EQ(rgba_pixel(image, 7, 20), black);  // text line 16, the second row
  EXPECT_EQ(rgba_pixel(image, 8, 0), black);
  EXPECT_EQ(rgba_pixel(image, 631, 479), grey);
  EXPECT_EQ(rgba_pixel(image, 624, 461), grey);  // text line 384, the last row's first
  EXPECT_EQ(rgba_pixel(image, 624, 460), black);
}

TEST(Capture, ScreenPngIsTheRenderedImage) {
  test_support::TempDir dir;
  test_support::start_headless("");
  initgraph();
  setfillstyle(SOLID_FILL, 4);
  bar(0, 0, 3, 3);
  ASSERT_TRUE(write_screen_png((dir / "s.png").string()));
  Image png = read_png((dir / "s.png").string());
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  EXPECT_EQ(png.rgba, render_screen_rgba());
  EXPECT_FALSE(write_screen_png((dir / "missing" / "s.png").string()));
}

class PrintScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  test_support::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(PrintScreen, NumbersNewFilesAndNeverOverwrites) {
  test_support::write_file("pitchora-0002.png", "mine");
  test_support::start_headless("");
  text_write("Club: M\x9a" "nchen");
  EXPECT_EQ(save_print_screen(), "pitchora-0001.txt");
  initgraph();
  EXPECT_EQ(save_print_screen(), "pitchora-0003.png");
  EXPECT_EQ(save_print_screen(), "pitchora-0004.png");
  EXPECT_EQ(test_support::read_file("pitchora-0002.png"), "mine");
  EXPECT_EQ(read_png("pitchora-0003.png").width, 640);
  std::vector<std::string> lines = test_support::read_lines("pitchora-0001.txt");
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Club: M\xc3\x9cnchen");
}

// A directory that is gone: nothing can be created, and the loop over numbers stops.
TEST_F(PrintScreen, ReportsAFailureWithAnEmptyName) {
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(dir_.path() / "gone");
  test_support::start_headless("");
  EXPECT_EQ(save_print_screen(), "");
}

}  // namespace
}  // namespace platform
