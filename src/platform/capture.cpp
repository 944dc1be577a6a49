#include "platform/capture.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/console.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/screen.h"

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

// The framebuffer through the palette. The sixteen entries' RGBA values are worked out once
// per frame, then paired up, so that a row is written two pixels (eight bytes) per look-up.
void render_graphics(std::vector<unsigned char>& image) {
  std::array<std::array<unsigned char, 4>, 16> rgba;
  for (int entry = 0; entry < 16; ++entry) {
    const Rgb c = palette_rgb(entry);
    rgba[entry] = {c.r, c.g, c.b, 255};
  }
  // pairs[left | right << 4]: the left pixel's four bytes, then the right one's.
  std::array<std::array<unsigned char, 8>, 256> pairs;
  for (int pair = 0; pair < 256; ++pair) {
    std::memcpy(pairs[pair].data(), rgba[pair & 15].data(), 4);
    std::memcpy(pairs[pair].data() + 4, rgba[pair >> 4].data(), 4);
  }
  static_assert(screen_width % 2 == 0, "rows are written in pairs of pixels");
  const unsigned char* pixels = framebuffer_pixels();
  unsigned char* out = image.data();
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; x += 2, pixels += 2, out += 8)
      std::memcpy(out, pairs[(pixels[0] & 15) | (pixels[1] & 15) << 4].data(), 8);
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
    std::string text = text_screen_utf8();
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
