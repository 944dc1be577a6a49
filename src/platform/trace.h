// The trace: one line per graphics operation, in the format of pitchora-replay's --trace
// (which the tests read too). Whoever wants the lines installs a sink; with none installed
// (the window, the page) the drawing operations build no line at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TraceSink {
  virtual ~TraceSink() = default;
  virtual void line(std::string_view text) = 0;
};

// The sink the drawing operations write to from now on; nullptr for none.
void set_trace_sink(TraceSink* sink);
TraceSink* trace_sink();

// A sink that keeps every line, for pitchora-replay and the tests.
class TraceLines final : public TraceSink {
 public:
  void line(std::string_view text) override;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear();

 private:
  std::vector<std::string> lines_;
};

// Appends a string as the trace writes it: in double quotes, '"' and '\' escaped by a
// backslash, bytes outside 0x20..0x7E as \xNN.
void append_trace_quote(std::string& out, std::string_view text);

}  // namespace platform
