#include "loadsave/save_screen.h"

#include <algorithm>

#include "common/cp437.h"
#include "platform/graphics.h"

namespace loadsave {

namespace {

constexpr int char_width = 8;
constexpr std::size_t screen_columns = platform::screen_width / char_width;
constexpr int title_x = 250;
constexpr int detail_x = 370;
constexpr int first_y = 415;
constexpr int line_height = 10;
constexpr int hint_x = 270;
constexpr int hint_y = 440;
// Rows 415 to 455 take the report, so that the key hint stands on the screen below them.
constexpr std::size_t report_lines = 5;

int width_of(std::string_view text) { return char_width * static_cast<int>(text.size()); }

int widest(const std::vector<std::string>& lines) {
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, width_of(line));
  return width;
}

// text in lines of at most columns characters, each broken behind the last mark that fits
// (a blank is dropped there, a '/' kept), or at columns where there is none.
std::vector<std::string> wrap(std::string_view text, std::size_t columns, char mark) {
  std::vector<std::string> lines;
  while (text.size() > columns) {
    const bool blank = mark == ' ';
    const std::size_t at = text.rfind(mark, blank ? columns : columns - 1);
    std::size_t end = columns;
    std::size_t next = columns;
    if (at != std::string_view::npos && at > 0) {
      end = blank ? at : at + 1;
      next = at + 1;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(next);
  }
  lines.emplace_back(text);
  return lines;
}

// The path on at most count lines: broken behind a '/' where that fits them, else at the
// screen's width; a path longer than the lines hold keeps its start and its end, with "..."
// between them.
std::vector<std::string> path_lines(std::string_view path, std::size_t count) {
  std::vector<std::string> lines = wrap(path, screen_columns, '/');
  if (lines.size() <= count) return lines;
  const std::size_t room = count * screen_columns;
  if (path.size() <= room) return wrap(path, screen_columns, '\0');
  const std::size_t head = room / 2 - 2;
  const std::string shortened =
      std::string(path.substr(0, head)) + "..." + std::string(path.substr(path.size() - (room - head - 3)));
  return wrap(shortened, screen_columns, '\0');
}

}  // namespace

std::vector<ScreenText> failure_lines(std::string_view reason_utf8, std::string_view path_utf8) {
  // The system's words and names are UTF-8; the screen draws code page 437.
  const std::string reason = common::utf8_to_cp437(reason_utf8);
  const std::string path = common::utf8_to_cp437(path_utf8);
  const std::string title = "Save failed:";
  const int title_gap = detail_x - title_x;
  std::vector<std::string> reasons = {std::string(reason)};
  int x = detail_x;
  if (detail_x + width_of(reason) > platform::screen_width) {
    reasons = wrap(reason, static_cast<std::size_t>(platform::screen_width - title_gap) / char_width, ' ');
    x = platform::screen_width - widest(reasons);
  }
  std::vector<ScreenText> lines = {{x - title_gap, first_y, title}};
  int y = first_y;
  for (const std::string& line : reasons) {
    lines.push_back({x, y, line});
    y += line_height;
  }
  const std::size_t room = reasons.size() < report_lines ? report_lines - reasons.size() : 1;
  const std::vector<std::string> paths = path_lines(path, room);
  const int path_x = std::min(title_x, platform::screen_width - widest(paths));
  for (const std::string& line : paths) {
    lines.push_back({path_x, y, line});
    y += line_height;
  }
  lines.push_back({hint_x, std::max(hint_y, y + 5), "< Press any key >"});
  return lines;
}

ScreenText changed_on_disk_line(std::string_view loaded_name) {
  return {title_x, first_y + line_height, std::string(loaded_name) + " changed on disk since it was loaded"};
}

}  // namespace loadsave
