// The seam below the platform layer: what a backend (SDL window or headless) provides.
// The framebuffer, text screen and all drawing rules live above it, in the platform core;
// a backend only presents, delivers keys and keeps time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Backend {
  virtual ~Backend() = default;
  // Opens the graphics display; an empty string on success, else the reason.
  virtual std::string start_graphics() = 0;
  // Graphics mode ended: the text screen is shown from now on.
  virtual void stop_graphics() = 0;
  // Shows the current screen (graphics or text), then waits for the next key byte.
  // Returns std::nullopt for a close request.
  virtual std::optional<int> wait_key() = 0;
  // Whether a key byte (or a close request) is waiting; may present.
  virtual bool key_waiting() = 0;
  // Presents, then lets ms milliseconds pass.
  virtual void delay(int ms) = 0;
  virtual long time_now() = 0;
  // When set, srand uses this seed instead of the one the editor passes.
  virtual std::optional<unsigned> fixed_seed() { return std::nullopt; }
  // Text meant for the terminal.
  virtual void console_write(std::string_view text) = 0;
  virtual void console_wait_key() = 0;
  // One line per graphics operation, in the trace format, for a backend that keeps a trace
  // (the headless one, and test backends). The drawing operations build a line only when
  // wants_trace() is true, so a window pays nothing for the trace.
  virtual bool wants_trace() const { return false; }
  virtual void trace(std::string_view) {}
};

// The backend in use. The program driver installs it before the editor runs.
Backend& backend();
void set_backend(Backend* backend);

}  // namespace platform
