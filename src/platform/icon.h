// The editor's icon: a "P" of its 8x8 font inside the red double frame of its cursor, on its
// black screen, in the colours its palette gives those entries. It is drawn on a grid of 16
// by 16 cells, so every size is the same picture, cell for cell. The desktop's PNGs, the
// Windows programs' .ico and the window's own icon are all this picture.
#pragma once

#include <vector>

namespace platform {

constexpr int icon_grid = 16;

// The icon as size x size RGBA pixels (4 bytes each, row by row); size a multiple of 16.
std::vector<unsigned char> icon_rgba(int size);

}  // namespace platform
