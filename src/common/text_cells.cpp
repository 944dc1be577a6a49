#include "common/text_cells.h"

#include <cstring>

#include "common/cp437.h"

namespace common {

namespace {

unsigned char& at(TextCells& screen, int column, int row) {
  return screen.cells[(row - 1) * text_columns + (column - 1)];
}

void scroll_up(TextCells& screen) {
  std::memmove(screen.cells.data(), screen.cells.data() + text_columns, text_columns * (text_rows - 1));
  std::memset(screen.cells.data() + text_columns * (text_rows - 1), ' ', text_columns);
}

// Column 1 of the next row; below the last row the screen scrolls up by one.
void new_line(TextCells& screen) {
  screen.column = 1;
  if (screen.row == text_rows) {
    scroll_up(screen);
  } else {
    ++screen.row;
  }
}

// The console's control bytes act on the cursor (bell, backspace, line feed, carriage
// return); every other byte is a character, shown with its code-page-437 glyph.
void put_byte(TextCells& screen, unsigned char byte) {
  switch (byte) {
    case '\a':
      return;
    case '\b':
      if (screen.column > 1) --screen.column;
      return;
    case '\n':
      return new_line(screen);
    case '\r':
      screen.column = 1;
      return;
    default:
      at(screen, screen.column, screen.row) = byte;
      if (screen.column == text_columns) return new_line(screen);
      ++screen.column;
  }
}

}  // namespace

void clear(TextCells& screen) {
  screen.cells.fill(' ');
  screen.column = 1;
  screen.row = 1;
}

void go_to(TextCells& screen, int column, int row) {
  if (column < 1 || column > text_columns || row < 1 || row > text_rows) return;
  screen.column = column;
  screen.row = row;
}

void write(TextCells& screen, std::string_view bytes) {
  for (char c : bytes) put_byte(screen, static_cast<unsigned char>(c));
}

unsigned char cell(const TextCells& screen, int column, int row) {
  if (column < 1 || column > text_columns || row < 1 || row > text_rows) return 0;
  return screen.cells[(row - 1) * text_columns + (column - 1)];
}

std::string text_utf8(const TextCells& screen) {
  std::string out;
  for (int row = 1; row <= text_rows; ++row) {
    int last = text_columns;
    while (last >= 1 && (cell(screen, last, row) == ' ' || cell(screen, last, row) == 0)) --last;
    for (int column = 1; column <= last; ++column) out += cp437_to_utf8(cell(screen, column, row));
    out += '\n';
  }
  return out;
}

}  // namespace common
