// An 80x25 screen of code-page-437 character cells with a cursor, written the way the PC's
// console wrote it: the editor's text screen, and the text sheet built without a screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace common {

// Columns 1..80, rows 1..25. A newline goes to column 1 of the next row; a character
// written in column 80 moves the cursor to column 1 of the next row; writing past row 25
// scrolls.
constexpr int text_columns = 80;
constexpr int text_rows = 25;

struct TextCells {
  std::array<unsigned char, text_columns * text_rows> cells;
  int column = 1;
  int row = 1;
};

// Every cell blank, the cursor at column 1, row 1.
void clear(TextCells& screen);
// A position off the screen leaves the cursor where it is.
void go_to(TextCells& screen, int column, int row);
// Writes code-page-437 bytes at the cursor; bell, backspace, line feed and carriage return
// act on the cursor.
void write(TextCells& screen, std::string_view bytes);
// The character byte at a cell; 0 off the screen.
unsigned char cell(const TextCells& screen, int column, int row);
// The screen as UTF-8, one line per row, trailing blanks removed.
std::string text_utf8(const TextCells& screen);

}  // namespace common
