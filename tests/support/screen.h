// The headless screen as the station tests start it, and the trace lines they expect,
// written out as the headless backend writes them.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/trace.h"

namespace test_support {

// The trace the tests read: every line since the last start_headless or clear_trace.
inline platform::TraceLines test_trace;
inline const std::vector<std::string>& trace_lines() { return test_trace.lines(); }
inline void clear_trace() { test_trace.clear(); }

// A fresh headless backend with these keys, the editor's own seed unless one is given, and
// an empty trace.
template <typename Keys>
void start_headless(Keys&& keys, std::optional<unsigned> seed = std::nullopt) {
  platform::headless_start(std::forward<Keys>(keys));
  platform::fix_random_seed(seed);
  platform::set_trace_sink(&test_trace);
  clear_trace();
}

// Headless keys, graphics started, trace empty: the state a station finds in the editor.
inline void start_screen(std::string_view keys = "", std::optional<unsigned> seed = std::nullopt) {
  start_headless(keys, seed);
  platform::initgraph();
  clear_trace();
}

// A text as the trace quotes it: '"' and '\' escaped, bytes outside printable ASCII as \xHH.
inline std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte > 0x7E) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The trace line of a horizontal text of the 8x8 font.
inline std::string text_line(int x, int y, int colour, std::string_view s, int size = 1) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " h " +
         std::to_string(size) + " " + quoted(s);
}

// The trace line of a rectangle, bar or line.
inline std::string shape_line(std::string_view kind, int x1, int y1, int x2, int y2, int colour) {
  return std::string(kind) + " " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2) + " " + std::to_string(colour);
}

}  // namespace test_support
