// The 80x25 text screen: one screen of cells (common/text_cells.h) that the console
// operations write at its cursor.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/console.h"
#include "platform/screen_internal.h"

namespace platform {

namespace {

common::TextCells screen;

}  // namespace

void reset_text_screen() { clrscr(); }

void clrscr() { common::clear(screen); }

void gotoxy(int column, int row) { common::go_to(screen, column, row); }

void text_write(std::string_view bytes) { common::write(screen, bytes); }

void text_show(const common::TextCells& cells) { screen = cells; }

// Refers to the live screen, so later writes show through it.
const common::TextCells& text_screen() { return screen; }

void text_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  // With no buffer this only measures; a formatting error gives a negative length, and nothing is
  // written.
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    // One byte more for the closing zero, which the view leaves out: "abc" needs 4 bytes and
    // writes 3.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    text_write(std::string_view(buffer.data(), static_cast<size_t>(length)));
  }
  va_end(again);
}

unsigned char text_cell(int column, int row) { return common::cell(screen, column, row); }

}  // namespace platform
