#include "platform/capture.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/console.h"
#include "common/cp437.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/png.h"
#include "platform/screen_internal.h"
#include "platform/text_file.h"

namespace platform {

namespace {

constexpr int cell_height = 16;
constexpr int text_image_height = text_rows * cell_height;  // 400 lines, shown on 480
constexpr Rgb text_foreground = {170, 170, 170};

void put(std::vector<unsigned char>& image, int x, int y, Rgb c) {
  unsigned char* p = &image[(static_cast<size_t>(y) * screen_width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = 255;
}

// The framebuffer through the palette.
void render_graphics(std::vector<unsigned char>& image) {
  std::array<Rgb, 16> colours;
  for (int entry = 0; entry < 16; ++entry) colours[entry] = palette_rgb(entry);
  const unsigned char* pixels = framebuffer_pixels();
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) put(image, x, y, colours[pixels[y * screen_width + x] & 15]);
  }
}

// Whether the text screen shows its foreground at a pixel of the 640x400 text image.
bool text_pixel_set(int x, int y) {
  unsigned char code = text_cell(x / 8 + 1, y / cell_height + 1);
  return font8x16[code][y % cell_height] & (0x80 >> (x % 8));
}

void render_text(std::vector<unsigned char>& image) {
  for (int y = 0; y < screen_height; ++y) {
    int source_y = y * text_image_height / screen_height;
    for (int x = 0; x < screen_width; ++x) put(image, x, y, text_pixel_set(x, source_y) ? text_foreground : Rgb{0, 0, 0});
  }
}

enum class Saved { yes, name_taken, failed };

// Creates the file only if no file of that name exists.
Saved save_new_file(const std::string& name, bool graphics) {
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "wbx");
  if (!file) return errno == EEXIST ? Saved::name_taken : Saved::failed;
  bool written;
  if (graphics) {
    std::vector<unsigned char> image = render_screen_rgba();
    written = write_png(file, image.data(), screen_width, screen_height);
  } else {
    const std::string text = text_file_lines(text_screen_utf8());
    written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  }
  if (std::fclose(file) == 0 && written) return Saved::yes;
  std::remove(name.c_str());
  return Saved::failed;
}

std::string capture_name(int number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "pitchora-%04d.%s", number, extension);
  return name;
}

}  // namespace

void render_screen_rgba(std::vector<unsigned char>& image) {
  image.resize(static_cast<size_t>(screen_width) * screen_height * 4);
  if (in_graphics_mode()) {
    render_graphics(image);
  } else {
    render_text(image);
  }
}

std::vector<unsigned char> render_screen_rgba() {
  std::vector<unsigned char> image;
  render_screen_rgba(image);
  return image;
}

bool write_screen_png(const std::string& path) {
  std::vector<unsigned char> image = render_screen_rgba();
  return write_png(path, image.data(), screen_width, screen_height);
}

// All 25 rows, each ended by a newline, trailing blanks removed; empty rows are kept so
// that line n of the output is always row n of the screen.
std::string text_screen_utf8() {
  std::string out;
  for (int row = 1; row <= text_rows; ++row) {
    int last = text_columns;
    while (last >= 1 && (text_cell(last, row) == ' ' || text_cell(last, row) == 0)) --last;
    for (int column = 1; column <= last; ++column) out += common::cp437_to_utf8(text_cell(column, row));
    out += '\n';
  }
  return out;
}

// A number is taken when a capture of either kind has it, so the numbers count up across
// both kinds; the file is created exclusively, so a file made meanwhile is never replaced.
std::string save_print_screen() {
  bool graphics = in_graphics_mode();
  for (int number = 1; number <= 9999; ++number) {
    std::error_code ignored;
    if (std::filesystem::exists(capture_name(number, "png"), ignored) ||
        std::filesystem::exists(capture_name(number, "txt"), ignored)) {
      continue;
    }
    std::string name = capture_name(number, graphics ? "png" : "txt");
    Saved saved = save_new_file(name, graphics);
    if (saved == Saved::yes) return name;
    if (saved == Saved::failed) return "";
  }
  return "";
}

}  // namespace platform
