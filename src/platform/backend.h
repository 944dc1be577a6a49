// The seam below the platform layer: what a backend (the SDL window, headless, the browser
// page) provides. The framebuffer, text screen and all drawing rules live above it, in the
// platform core; a backend only presents, delivers keys, keeps time and writes to the
// terminal. What a replay adds (the trace, a fixed seed) is set up by its driver, not here.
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
  // Text meant for the terminal.
  virtual void console_write(std::string_view text) = 0;
  virtual void console_wait_key() = 0;
};

// The backend in use. The program driver (or a test) installs it before the editor runs;
// asking for it before then is a programming error.
Backend& backend();
void set_backend(Backend* backend);

}  // namespace platform
