// The headless backend: the same screen, keys from a key script and a virtual clock.
// pitchora-replay runs on it, and so do in-process tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/keyscript.h"

namespace platform {

// Raised when the editor wants a key and the script has none left.
struct ScriptEnded {};

// Installs a fresh headless backend with these keys (and resets the screen to text mode,
// blank). For tests: run a station, then look at the screen and state.
void headless_start(std::vector<ScriptKey> keys);
void headless_start(std::string_view script);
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

}  // namespace platform
