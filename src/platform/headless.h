// The headless backend: the same screen, keys from a key script, a virtual clock, and a
// trace of every graphics operation. pitchora-replay runs on it, and so do in-process tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

namespace platform {

// One key byte of a script, or a mouse event in its place; idle_ms of virtual time pass
// before it is waiting, counted from the moment the key before it was read (from the start
// for the first key).
struct ScriptKey {
  unsigned char byte;
  int idle_ms = 0;
  std::optional<MouseEvent> mouse{};  // set: the entry is this event, not the byte
};

// Parses the key-file format; on a bad token throws std::invalid_argument whose message
// names the token and its line and column.
std::vector<ScriptKey> parse_key_script(std::string_view script);

// Raised when the editor wants a key and the script has none left.
struct ScriptEnded {};

// Installs a fresh headless backend with these keys (and resets the screen to text mode,
// blank). For tests: run a station, then look at the screen, trace and state.
void headless_start(std::vector<ScriptKey> keys, std::optional<unsigned> seed = std::nullopt);
void headless_start(std::string_view script, std::optional<unsigned> seed = std::nullopt);
// The trace lines since headless_start (or the last clear).
const std::vector<std::string>& headless_trace();
void headless_clear_trace();
// Off, the drawing operations leave no trace (a long run that looks at none saves the
// time); a fresh headless_start keeps it again.
void headless_keep_trace(bool keep);
// Virtual milliseconds passed since headless_start.
long long headless_elapsed_ms();
// Whether every key of the script has been read.
bool headless_keys_used_up();
// Console text (console_print) since headless_start; with echo on it also goes to standard
// output as it is written.
const std::string& headless_console_output();
void headless_echo_console(bool echo);
// From now on, each wait in getch first saves the screen as DIR/frame-0001.png, -0002, ...
// An empty DIR stops it. headless_frames_failed tells whether a frame could not be written.
void headless_record_frames(const std::string& dir);
bool headless_frames_failed();

// Outputs, also used by pitchora-replay: the screen as a 640x480 PNG (graphics mode: the
// framebuffer; text mode: the rendered text screen), the text screen as UTF-8 lines. The
// text always has all 25 rows, each ended by a newline and without trailing blanks, so line
// n is row n even when rows are empty; code-page-437 bytes 0x00 and 0x20 are blanks.
bool write_screen_png(const std::string& path);
std::string text_screen_utf8();

}  // namespace platform
