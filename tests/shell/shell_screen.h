// Helpers of the shell tests: a fresh headless graphics screen, trace lines as the
// platform writes them, and running inside a scratch directory.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "support/screen.h"

namespace shell_test {

using test_support::quoted;
using test_support::start_screen;

inline std::string text(int x, int y, int colour, std::string_view s, int size = 1) {
  return test_support::text_line(x, y, colour, s, size);
}
inline std::string shape(const char* kind, int x1, int y1, int x2, int y2, int colour) {
  return test_support::shape_line(kind, x1, y1, x2, y2, colour);
}
inline std::string rect(int x1, int y1, int x2, int y2, int colour) { return shape("rect", x1, y1, x2, y2, colour); }
inline std::string bar(int x1, int y1, int x2, int y2, int colour) { return shape("bar", x1, y1, x2, y2, colour); }
inline std::string line(int x1, int y1, int x2, int y2, int colour) { return shape("line", x1, y1, x2, y2, colour); }

constexpr std::size_t none = std::string::npos;

// Index of the first trace line equal to want at or after from, or none.
inline std::size_t find_line(const std::vector<std::string>& trace, const std::string& want, std::size_t from = 0) {
  if (from >= trace.size()) return none;
  auto it = std::find(trace.begin() + static_cast<std::ptrdiff_t>(from), trace.end(), want);
  return it == trace.end() ? none : static_cast<std::size_t>(it - trace.begin());
}

// Index of the last trace line equal to want, or none.
inline std::size_t find_last(const std::vector<std::string>& trace, const std::string& want) {
  auto it = std::find(trace.rbegin(), trace.rend(), want);
  return it == trace.rend() ? none : static_cast<std::size_t>(trace.rend() - it - 1);
}

// A text operation read back from its trace line; the string with its escapes undone.
struct TextOp {
  int x = 0, y = 0, colour = 0;
  char direction = 'h';
  int size = 0;
  std::string text;
};

inline std::optional<TextOp> parse_text(const std::string& trace_line) {
  TextOp op;
  int consumed = 0;
  if (std::sscanf(trace_line.c_str(), "text %d %d %d %c %d \"%n", &op.x, &op.y, &op.colour, &op.direction, &op.size,
                  &consumed) != 5 ||
      consumed == 0 || trace_line.back() != '"') {
    return std::nullopt;
  }
  const std::string quoted_text = trace_line.substr(consumed, trace_line.size() - consumed - 1);
  for (std::size_t i = 0; i < quoted_text.size(); ++i) {
    if (quoted_text[i] != '\\' || i + 1 >= quoted_text.size()) {
      op.text += quoted_text[i];
    } else if (quoted_text[i + 1] == 'x' && i + 3 < quoted_text.size()) {
      op.text += static_cast<char>(std::stoi(quoted_text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      op.text += quoted_text[++i];
    }
  }
  return op;
}

// The four corners and the colour of a bar, rect or line trace line of that kind.
struct ShapeOp {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;
};

inline std::optional<ShapeOp> parse_shape(const std::string& trace_line, const std::string& kind) {
  ShapeOp op;
  const std::string format = kind + " %d %d %d %d %d%n";
  int consumed = 0;
  if (std::sscanf(trace_line.c_str(), format.c_str(), &op.x1, &op.y1, &op.x2, &op.y2, &op.colour, &consumed) != 5 ||
      static_cast<std::size_t>(consumed) != trace_line.size()) {
    return std::nullopt;
  }
  return op;
}

// The cursor of the menu and the club list: inner and outer rectangle.
inline std::vector<std::string> menu_cursor(int x, int y, int colour) {
  return {rect(x + 1, y + 1, x + 132, y + 10, colour), rect(x, y, x + 133, y + 11, colour)};
}

// The 13 bytes of land as a menu sets them: the name, then zeros.
inline std::string land_bytes(std::string_view name) {
  std::string bytes(name);
  bytes.resize(13, '\0');
  return bytes;
}

// A readable test name made of a case's description.
inline std::string case_name(std::string_view what) {
  std::string name;
  for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Runs in a directory for the life of the object; the old working directory comes back.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(old_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace shell_test
