// The 80x25 text screen: cursor movement, wrap, scroll and its UTF-8 form.
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "support/screen.h"

namespace platform {
namespace {

std::string row_text(int row, int from = 1, int to = text_columns) {
  std::string out;
  for (int column = from; column <= to; ++column) out += static_cast<char>(text_cell(column, row));
  return out;
}

TEST(TextScreen, WritesAtTheCursorAndNewlineGoesToColumnOne) {
  test_support::start_headless("");
  gotoxy(10, 3);
  text_printf("a%db\nc", 42);
  EXPECT_EQ(row_text(3, 10, 13), "a42b");
  EXPECT_EQ(text_cell(1, 4), 'c');
  gotoxy(0, 5);  // off the screen: the cursor stays
  gotoxy(81, 5);
  gotoxy(5, 26);
  text_write("d");
  EXPECT_EQ(text_cell(2, 4), 'd');
}

// 80 characters fill a row and leave the cursor at column 1 of the next; the last row
// filled exactly does not scroll until something more is written.
TEST(TextScreen, ColumnEightyWrapsToTheNextRow) {
  test_support::start_headless("");
  gotoxy(1, 4);
  text_write(std::string(80, '-'));
  text_write("x");
  EXPECT_EQ(row_text(4), std::string(80, '-'));
  EXPECT_EQ(text_cell(1, 5), 'x');
  gotoxy(75, 24);
  text_write("1234567");
  EXPECT_EQ(row_text(24, 75, 80), "123456");
  EXPECT_EQ(text_cell(1, 25), '7');
}

TEST(TextScreen, WritingPastTheLastRowScrollsUp) {
  test_support::start_headless("");
  text_write("top\nsecond");
  gotoxy(1, 25);
  text_write("bottom\nnew");
  EXPECT_EQ(row_text(1, 1, 6), "second");
  EXPECT_EQ(row_text(24, 1, 6), "bottom");
  EXPECT_EQ(row_text(25), "new" + std::string(77, ' '));
  gotoxy(80, 25);
  text_write("!");  // the last cell: the screen scrolls and the cursor stays on row 25
  text_write("?");
  EXPECT_EQ(text_cell(80, 24), '!');
  EXPECT_EQ(row_text(25, 1, 2), "? ");
}

TEST(TextScreen, ControlBytesMoveTheCursor) {
  test_support::start_headless("");
  text_write("abc\rX\bY\a");
  EXPECT_EQ(row_text(1, 1, 4), "Ybc ");
}

TEST(TextScreen, ClrscrBlanksAndHomesTheCursor) {
  test_support::start_headless("");
  gotoxy(30, 10);
  text_write("junk");
  clrscr();
  text_write("Z");
  EXPECT_EQ(text_cell(1, 1), 'Z');
  EXPECT_EQ(text_cell(30, 10), ' ');
}

TEST(TextScreen, Utf8KeepsEveryRowWithoutTrailingBlanks) {
  test_support::start_headless("");
  text_write("M\x9aller \x9c" "5   ");
  gotoxy(3, 2);
  text_write(std::string("\x00\xc9\xcd", 3));
  gotoxy(1, 25);
  text_write("end");
  std::string expected = "M\xc3\x9cller \xc2\xa3" "5\n" "   \xe2\x95\x94\xe2\x95\x90\n" + std::string(22, '\n') + "end\n";
  EXPECT_EQ(text_screen_utf8(), expected);
}

// Graphics mode keeps the text screen as it was; closegraph shows it again.
TEST(TextScreen, SurvivesGraphicsMode) {
  test_support::start_headless("");
  text_write("kept");
  initgraph();
  closegraph();
  EXPECT_EQ(row_text(1, 1, 4), "kept");
}

}  // namespace
}  // namespace platform
