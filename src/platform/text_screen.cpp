// The 80x25 text screen: code-page-437 bytes in cells, a cursor, and output at the cursor
// the way the PC's console wrote it.
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/screen_internal.h"

namespace platform {

namespace {

struct TextScreen {
  std::array<unsigned char, text_columns * text_rows> cells;
  int column = 1;
  int row = 1;
};

TextScreen screen;

unsigned char& cell(int column, int row) { return screen.cells[(row - 1) * text_columns + (column - 1)]; }

void scroll_up() {
  std::memmove(screen.cells.data(), screen.cells.data() + text_columns, text_columns * (text_rows - 1));
  std::memset(screen.cells.data() + text_columns * (text_rows - 1), ' ', text_columns);
}

// Column 1 of the next row; below the last row the screen scrolls up by one.
void new_line() {
  screen.column = 1;
  if (screen.row == text_rows) {
    scroll_up();
  } else {
    ++screen.row;
  }
}

// The console's control bytes act on the cursor (bell, backspace, line feed, carriage
// return); every other byte is a character, shown with its code-page-437 glyph.
void put_byte(unsigned char byte) {
  switch (byte) {
    case '\a':
      return;
    case '\b':
      if (screen.column > 1) --screen.column;
      return;
    case '\n':
      return new_line();
    case '\r':
      screen.column = 1;
      return;
    default:
      cell(screen.column, screen.row) = byte;
      if (screen.column == text_columns) return new_line();
      ++screen.column;
  }
}

}  // namespace

void reset_text_screen() { clrscr(); }

void clrscr() {
  screen.cells.fill(' ');
  screen.column = 1;
  screen.row = 1;
}

// A position off the screen leaves the cursor where it is.
void gotoxy(int column, int row) {
  if (column < 1 || column > text_columns || row < 1 || row > text_rows) return;
  screen.column = column;
  screen.row = row;
}

void text_write(std::string_view bytes) {
  for (char c : bytes) put_byte(static_cast<unsigned char>(c));
}

void text_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    text_write(std::string_view(buffer.data(), static_cast<size_t>(length)));
  }
  va_end(again);
}

unsigned char text_cell(int column, int row) {
  if (column < 1 || column > text_columns || row < 1 || row > text_rows) return 0;
  return cell(column, row);
}

}  // namespace platform
