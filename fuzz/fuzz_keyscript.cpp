// Fuzz target: the key-script parser on any text. Properties, each aborting with its reason
// when broken:
//   - it returns keys or throws std::invalid_argument, nothing else;
//   - the error message starts with "LINE:COLUMN: ", pointing at a character of the text that
//     starts a token (not a blank, not inside a comment's '#');
//   - the keys, written back as a script in two other spellings (hexadecimal bytes with
//     repeats, and quoted text), parse to the very same keys, idle times included.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/keyscript.h"
#include "common/cp437.h"
#include "platform/mouse.h"

namespace {

using platform::ScriptKey;

[[noreturn]] void broken(const std::string& property, std::string_view script) {
  std::fprintf(stderr, "\n*** property broken: %s\n*** script: %.*s\n", property.c_str(),
               static_cast<int>(script.size()), script.data());
  std::abort();
}

bool same_mouse(const std::optional<platform::MouseEvent>& a, const std::optional<platform::MouseEvent>& b) {
  if (!a || !b) return !a && !b;
  return a->action == b->action && a->x == b->x && a->y == b->y;
}

bool same_keys(const std::vector<ScriptKey>& a, const std::vector<ScriptKey>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].byte != b[i].byte || a[i].idle_ms != b[i].idle_ms || !same_mouse(a[i].mouse, b[i].mouse))
      return false;
  return true;
}

// The token of the mouse event at keys[i]; a click that a double click follows at its place
// is spelt with it as one <DoubleClick:X,Y>, and *used is 2.
std::string mouse_token(const std::vector<ScriptKey>& keys, std::size_t i, std::size_t* used) {
  using platform::MouseAction;
  const platform::MouseEvent& m = *keys[i].mouse;
  const std::string at = std::to_string(m.x) + "," + std::to_string(m.y) + "> ";
  *used = 1;
  if (m.action == MouseAction::click && i + 1 < keys.size() && keys[i + 1].mouse && keys[i + 1].idle_ms == 0 &&
      same_mouse(keys[i + 1].mouse, platform::MouseEvent{MouseAction::double_click, m.x, m.y})) {
    *used = 2;
    return "<DoubleClick:" + at;
  }
  switch (m.action) {
    case MouseAction::click: return "<Click:" + at;
    case MouseAction::wheel_up: return "<WheelUp:" + at;
    case MouseAction::wheel_down: return "<WheelDown:" + at;
    case MouseAction::double_click: break;
  }
  return "<a lone double click, which no token gives>";
}

// The text of line `line` (counted from 1), or nothing when the text has fewer lines.
bool line_of(std::string_view text, long line, std::string_view& out) {
  std::size_t start = 0;
  for (long n = 1; n < line; ++n) {
    start = text.find('\n', start);
    if (start == std::string_view::npos) return false;
    ++start;
  }
  const std::size_t end = text.find('\n', start);
  out = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  return true;
}

void check_error_position(std::string_view script, const std::string& message) {
  long line = 0, column = 0;
  int used = 0;
  if (std::sscanf(message.c_str(), "%ld:%ld: %n", &line, &column, &used) != 2 || used == 0)
    broken("an error message starts with LINE:COLUMN: (got \"" + message + "\")", script);
  std::string_view text;
  if (line < 1 || column < 1 || !line_of(script, line, text) || static_cast<std::size_t>(column) > text.size())
    broken("an error names a position inside the text (got \"" + message + "\")", script);
  const unsigned char c = static_cast<unsigned char>(text[static_cast<std::size_t>(column) - 1]);
  if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '#')
    broken("an error points at the start of a token (got \"" + message + "\")", script);
}

std::string hex_byte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

std::string idle_token(int ms) { return ms > 0 ? "<Idle:" + std::to_string(ms) + "> " : ""; }

// Every key as <0xNN>, a run of one byte as <0xNN*COUNT>, idle times in front of their key.
std::string as_hex_script(const std::vector<ScriptKey>& keys) {
  constexpr std::size_t longest_run = 100000;
  std::string script;
  for (std::size_t i = 0; i < keys.size();) {
    if (keys[i].mouse) {
      std::size_t used = 1;
      script += idle_token(keys[i].idle_ms) + mouse_token(keys, i, &used);
      i += used;
      continue;
    }
    std::size_t run = 1;
    while (i + run < keys.size() && run < longest_run && keys[i + run].byte == keys[i].byte &&
           keys[i + run].idle_ms == 0 && !keys[i + run].mouse)
      ++run;
    script += idle_token(keys[i].idle_ms) + "<" + hex_byte(keys[i].byte) + "*" + std::to_string(run) + "> ";
    i += run;
  }
  return script;
}

// Keys as quoted text: characters below 0x80 as themselves (with \" and \\), the others as
// the UTF-8 of the character they show on the PC; a quote is closed before an idle time and
// around a mouse token.
std::string as_quoted_script(const std::vector<ScriptKey>& keys) {
  std::string script = "\"";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const ScriptKey& key = keys[i];
    if (key.mouse) {
      std::size_t used = 1;
      script += "\" " + idle_token(key.idle_ms) + mouse_token(keys, i, &used) + "\"";
      i += used - 1;
      continue;
    }
    if (key.idle_ms > 0) script += "\" " + idle_token(key.idle_ms) + "\"";
    if (key.byte == '"' || key.byte == '\\') script += '\\';
    if (key.byte < 0x80)
      script += static_cast<char>(key.byte);
    else
      script += common::cp437_to_utf8(key.byte);
  }
  return script + "\"";
}

void check_spelling(std::string_view original, const std::vector<ScriptKey>& keys, const std::string& spelling,
                    const char* name) {
  try {
    if (!same_keys(platform::parse_key_script(spelling), keys))
      broken(std::string("the keys spelt as ") + name + " parse to the same keys; spelling: " + spelling, original);
  } catch (const std::invalid_argument& error) {
    broken(std::string("the keys spelt as ") + name + " parse (" + error.what() + "); spelling: " + spelling,
           original);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptKey> keys;
  try {
    keys = platform::parse_key_script(script);
  } catch (const std::invalid_argument& error) {
    check_error_position(script, error.what());
    return 0;
  } catch (const std::exception& error) {
    broken(std::string("the parser throws only std::invalid_argument, not: ") + error.what(), script);
  } catch (...) {
    broken("the parser throws only std::invalid_argument", script);
  }
  check_spelling(script, keys, as_hex_script(keys), "hexadecimal bytes");
  // Quoted text is a few bytes a key; repeats can make millions of keys from a short script.
  if (keys.size() <= 100000) check_spelling(script, keys, as_quoted_script(keys), "quoted text");
  return 0;
}
