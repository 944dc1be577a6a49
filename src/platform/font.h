// The built-in bitmap fonts, in code-page-437 order: one byte per glyph row, bit 7 the
// leftmost pixel. The 8x8 font draws graphics text; the 8x16 font draws the text screen.
#pragma once

namespace platform {

extern const unsigned char font8x8[256][8];
extern const unsigned char font8x16[256][16];

}  // namespace platform
