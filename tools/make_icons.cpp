// make-icons DIR: draws the editor's icon at every size of the desktop's hicolor theme into
// DIR/NxN/apps/NAME.png (tools/make_icons.sh keeps the committed copies in packaging/).
//
// The icon is the editor at a glance: a "P" of its 8x8 font inside the red double frame of
// its cursor, on its black screen, in the colours its palette gives those entries. It is
// drawn on a grid of 16 by 16 cells, so every size is the same picture, cell for cell.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/png.h"

namespace {

constexpr const char* icon_name = "org.example.pitchora.teameditor";
constexpr int sizes[] = {16, 32, 48, 64, 128, 256};
constexpr int grid = 16;

// The editor's palette entries, as its start-up sets them (entry k shows EGA colour k).
constexpr int background = 0;
constexpr int cursor = 4;
constexpr int letter = 15;

// The palette entry of one cell of the grid.
int cell(int x, int y) {
  auto on_frame = [&](int inset) {
    const bool within = x >= inset && x < grid - inset && y >= inset && y < grid - inset;
    return within && (x == inset || x == grid - 1 - inset || y == inset || y == grid - 1 - inset);
  };
  if (on_frame(0) || on_frame(2)) return cursor;
  constexpr int glyph_at = (grid - 8) / 2;
  const int gx = x - glyph_at, gy = y - glyph_at;
  if (gx >= 0 && gx < 8 && gy >= 0 && gy < 8 && (platform::font8x8['P'][gy] & (0x80 >> gx))) return letter;
  return background;
}

bool write_icon(const std::filesystem::path& file, int size) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
  const int scale = size / grid;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      platform::Rgb c = platform::ega_rgb(cell(x / scale, y / scale));
      unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
  }
  return platform::write_png(file.string(), rgba.data(), size, size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make-icons DIR\n", stderr);
    return 2;
  }
  for (int size : sizes) {
    const std::string box = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / box / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::filesystem::path file = dir / (std::string(icon_name) + ".png");
    if (error || !write_icon(file, size)) {
      std::fprintf(stderr, "make-icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
