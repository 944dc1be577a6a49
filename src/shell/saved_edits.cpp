#include "shell/saved_edits.h"

#include <algorithm>
#include <string>
#include <string_view>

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

constexpr std::string_view question = "Continue from them? (y/n)";
constexpr std::string_view holds = " holds saved edits.";

// Where the box stands: its text's left edge and its bottom.
struct Box {
  int text_x;
  int bottom;
};

// Draws the question's lines and box: "NAME holds saved edits." and the question, or NAME
// on a line of its own when the first line would not fit. Its strings end here: none
// lives across the wait for the answer, which in the browser edition keeps what does.
Box draw_question(std::string_view saved_name) {
  std::string first(saved_name);
  first += holds;
  std::string_view lines[3] = {first, question, {}};
  std::size_t count = 2;
  if (first.size() > line_limit) {
    lines[0] = saved_name;
    lines[1] = holds.substr(1);
    lines[2] = question;
    count = 3;
  }
  std::size_t widest = 0;
  for (std::size_t i = 0; i < count; ++i) widest = std::max(widest, lines[i].size());
  const Box box{box_right - margin - char_width * static_cast<int>(widest),
                first_y + line_height * static_cast<int>(count)};
  platform::setcolor(7);
  for (std::size_t i = 0; i < count; ++i)
    platform::outtextxy(box.text_x, first_y + line_height * static_cast<int>(i), lines[i]);
  platform::setcolor(4);
  platform::rectangle(box.text_x - margin, first_y - 3, box_right, box.bottom);
  return box;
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
  const Box box = draw_question(saved_name);
  const SavedEditsAnswer answer = read_answer();
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(box.text_x - margin, first_y - 5, box_right, box.bottom);
  return answer;
}

}  // namespace shell
