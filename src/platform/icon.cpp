#include "platform/icon.h"

#include "platform/font.h"
#include "platform/graphics.h"

namespace platform {

namespace {

// The editor's palette entries, as its start-up sets them (entry k shows EGA colour k).
constexpr int background = 0;
constexpr int cursor = 4;
constexpr int letter = 15;

// The palette entry of one cell of the grid.
int cell(int x, int y) {
  auto on_frame = [&](int inset) {
    const bool within = x >= inset && x < icon_grid - inset && y >= inset && y < icon_grid - inset;
    return within && (x == inset || x == icon_grid - 1 - inset || y == inset || y == icon_grid - 1 - inset);
  };
  if (on_frame(0) || on_frame(2)) return cursor;
  constexpr int glyph_at = (icon_grid - 8) / 2;
  const int gx = x - glyph_at, gy = y - glyph_at;
  if (gx >= 0 && gx < 8 && gy >= 0 && gy < 8 && (font8x8[static_cast<unsigned char>('P')][gy] & (0x80 >> gx))) return letter;
  return background;
}

}  // namespace

std::vector<unsigned char> icon_rgba(int size) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
  const int scale = size / icon_grid;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgb c = ega_rgb(cell(x / scale, y / scale));
      unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace platform
