// The trace sink in use, the sink that keeps its lines, and the quoting of texts.
#include "platform/trace.h"

#include <string>

namespace platform {

namespace {

TraceSink* sink = nullptr;

bool needs_escape(char c) {
  auto byte = static_cast<unsigned char>(c);
  return c == '"' || c == '\\' || byte < 0x20 || byte > 0x7E;
}

}  // namespace

void set_trace_sink(TraceSink* s) { sink = s; }
TraceSink* trace_sink() { return sink; }

void TraceLines::line(std::string_view text) { lines_.emplace_back(text); }

void TraceLines::clear() { lines_.clear(); }

// Runs of plain characters go in whole; only the escaped ones are written one by one.
void append_trace_quote(std::string& out, std::string_view text) {
  constexpr char hex_digits[] = "0123456789ABCDEF";
  out.push_back('"');
  for (std::size_t at = 0; at < text.size();) {
    std::size_t plain = at;
    while (plain < text.size() && !needs_escape(text[plain])) ++plain;
    out.append(text.substr(at, plain - at));
    if (plain == text.size()) break;
    const char c = text[plain];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      const char escape[2] = {'\\', c};
      out.append(escape, sizeof escape);
    } else {
      const char escape[4] = {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 15]};
      out.append(escape, sizeof escape);
    }
    at = plain + 1;
  }
  out.push_back('"');
}

}  // namespace platform
