#include "shell/saved_edits.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace shell {

namespace keys = platform::keys;

namespace {

// The box stands right of the second column, whose cursor ends at x 383, and 8 pixels off
// the screen's right edge; its lines start at the height of the "File not found:" box.
constexpr int char_width = 8;
constexpr int box_left_limit = 384;
constexpr int box_right = 631;
constexpr int margin = 8;
constexpr std::size_t line_limit = (box_right - box_left_limit - 2 * margin) / char_width;
constexpr int first_y = 300;
constexpr int line_height = 10;

constexpr const char* question = "Continue from them? (y/n)";

std::vector<std::string> question_lines(std::string_view saved_name) {
  const std::string name(saved_name);
  const std::string first = name + " holds saved edits.";
  if (first.size() <= line_limit) return {first, question};
  return {name, "holds saved edits.", question};
}

SavedEditsAnswer read_answer() {
  for (;;) {
    switch (platform::getch()) {
      case 'y':
      case 'Y':
        return SavedEditsAnswer::saved_copy;
      case 'n':
      case 'N':
        return SavedEditsAnswer::file;
      case keys::escape:
        return SavedEditsAnswer::back;
      case 0:
        // An extended key is passed over whole, so that its scan code is not taken for a letter.
        platform::getch();
        break;
      default:
        break;
    }
  }
}

}  // namespace

SavedEditsAnswer ask_saved_edits(std::string_view saved_name) {
  const std::vector<std::string> lines = question_lines(saved_name);
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int text_x = box_right - margin - char_width * static_cast<int>(widest);
  const int bottom = first_y + line_height * static_cast<int>(lines.size());
  platform::setcolor(7);
  for (std::size_t i = 0; i < lines.size(); ++i)
    platform::outtextxy(text_x, first_y + line_height * static_cast<int>(i), lines[i]);
  platform::setcolor(4);
  platform::rectangle(text_x - margin, first_y - 3, box_right, bottom);
  const SavedEditsAnswer answer = read_answer();
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(text_x - margin, first_y - 5, box_right, bottom);
  return answer;
}

}  // namespace shell
