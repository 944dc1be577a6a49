// The key-file format: white-space separated tokens, '#' comments, named keys in angle
// brackets, quoted text, and any other token typed character by character.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

#include "backends/headless/keyscript.h"
#include "common/ascii.h"
#include "common/cp437.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/mouse.h"

namespace platform {

namespace {

// Keys by their name in the key table (platform/key_codes.h), as a press gives them: an
// extended key as 0 and its scan code, the others as one byte.
struct NamedKey {
  std::string_view name;
  Key key;
  bool ctrl = false;
};

constexpr std::array named_keys{
    NamedKey{"Up", Key::up},
    NamedKey{"Down", Key::down},
    NamedKey{"Left", Key::left},
    NamedKey{"Right", Key::right},
    NamedKey{"Ctrl+Up", Key::up, true},
    NamedKey{"Ctrl+Down", Key::down, true},
    NamedKey{"Enter", Key::enter},
    NamedKey{"Esc", Key::escape},
    NamedKey{"Backspace", Key::backspace},
};

// Characters and Ctrl with a letter by name: one byte each.
struct NamedByte {
  std::string_view name;
  unsigned char byte;
};

constexpr std::array named_bytes{
    NamedByte{"Space", 32},
    NamedByte{"Ctrl+Z", 0x1A},
    NamedByte{"Ctrl+Y", 0x19},
    NamedByte{"Ctrl+C", 0x03},
    NamedByte{"Ctrl+V", 0x16},
};

// <Click:X,Y> and its kin, at a position of the 640x480 screen. A double click is what the
// user makes of it: a click, then the double click.
struct MouseToken {
  std::string_view name;  // with its colon
  std::array<int, 2> actions;  // -1: no second event
};
constexpr std::array<MouseToken, 4> mouse_tokens = {{
    {"Click:", {static_cast<int>(MouseAction::click), -1}},
    {"DoubleClick:", {static_cast<int>(MouseAction::click), static_cast<int>(MouseAction::double_click)}},
    {"WheelUp:", {static_cast<int>(MouseAction::wheel_up), -1}},
    {"WheelDown:", {static_cast<int>(MouseAction::wheel_down), -1}},
}};

constexpr int max_repeat = 100000;

struct Position {
  int line = 1;
  int column = 1;
};

[[noreturn]] void fail(Position at, const std::string& what) {
  throw std::invalid_argument(std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + what);
}

// A whole decimal or hexadecimal number, or nothing.
std::optional<long long> whole_number(std::string_view digits, int base) {
  long long value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

// Collects keys; idle time waits for the key that follows it.
struct KeyList {
  std::vector<ScriptKey> keys;
  long long pending_idle = 0;

  void add(unsigned char byte) {
    keys.push_back(ScriptKey{byte, static_cast<int>(pending_idle)});
    pending_idle = 0;
  }
  void add(const MouseEvent& event) {
    keys.push_back(ScriptKey{0, static_cast<int>(pending_idle), event});
    pending_idle = 0;
  }
  void idle(long long ms) { pending_idle = std::min(pending_idle + ms, static_cast<long long>(INT_MAX)); }
};

// The bytes of a name without repeat: a named key or <0xNN>.
std::optional<std::vector<unsigned char>> name_bytes(std::string_view name) {
  for (const NamedKey& named : named_keys) {
    if (common::equal_nocase(named.name, name)) return key_bytes(named.key, named.ctrl);
  }
  for (const NamedByte& named : named_bytes) {
    if (common::equal_nocase(named.name, name)) return std::vector<unsigned char>{named.byte};
  }
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X') && name.size() <= 4) {
    if (auto value = whole_number(name.substr(2), 16)) return std::vector<unsigned char>{static_cast<unsigned char>(*value)};
  }
  return std::nullopt;
}

// "X,Y" of a mouse token, inside the screen.
std::optional<std::array<int, 2>> screen_position(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto x = whole_number(text.substr(0, comma), 10);
  auto y = whole_number(text.substr(comma + 1), 10);
  if (!x || !y || *x >= platform::screen_width || *y >= platform::screen_height) return std::nullopt;
  return std::array<int, 2>{static_cast<int>(*x), static_cast<int>(*y)};
}

// The events of a mouse token's name (without repeat), nothing when it is not one; a bad
// position fails.
std::optional<std::vector<MouseEvent>> mouse_events(std::string_view name, Position at, std::string_view token) {
  for (const MouseToken& mouse : mouse_tokens) {
    if (!common::equal_nocase(name.substr(0, mouse.name.size()), mouse.name)) continue;
    auto position = screen_position(name.substr(mouse.name.size()));
    if (!position) fail(at, "bad position (X,Y on the 640x480 screen) in " + std::string(token));
    std::vector<MouseEvent> events;
    for (int action : mouse.actions) {
      if (action >= 0) events.push_back(MouseEvent{static_cast<MouseAction>(action), (*position)[0], (*position)[1]});
    }
    return events;
  }
  return std::nullopt;
}

// <Name>, <Name*N>, <Idle:MS> or a mouse token.
void add_angle_token(std::string_view token, Position at, KeyList& out) {
  std::string_view inside = token.substr(1, token.size() - 2);
  if (common::equal_nocase(inside.substr(0, 5), "Idle:")) {
    auto ms = whole_number(inside.substr(5), 10);
    if (!ms || *ms > INT_MAX) fail(at, "bad idle time in " + std::string(token));
    return out.idle(*ms);
  }
  long long times = 1;
  size_t star = inside.find('*');
  if (star != std::string_view::npos) {
    auto n = whole_number(inside.substr(star + 1), 10);
    if (!n || *n > max_repeat) fail(at, "bad repeat count in " + std::string(token));
    times = *n;
    inside = inside.substr(0, star);
  }
  if (auto events = mouse_events(inside, at, token)) {
    for (long long i = 0; i < times; ++i) {
      for (const MouseEvent& event : *events) out.add(event);
    }
    return;
  }
  auto bytes = name_bytes(inside);
  if (!bytes) fail(at, "unknown key " + std::string(token));
  for (long long i = 0; i < times; ++i) {
    for (unsigned char b : *bytes) out.add(b);
  }
}

// Each character is one key: ASCII as itself, other characters as their code-page-437 byte.
void add_characters(std::string_view text, Position at, KeyList& out) {
  for (std::string_view rest = text; !rest.empty();) {
    const std::optional<char32_t> c = common::next_code_point(rest);
    if (!c) fail(at, "text is not UTF-8: " + std::string(text));
    auto byte = common::cp437_from_unicode(*c);
    if (!byte) fail(at, "character not in code page 437 in " + std::string(text));
    out.add(*byte);
  }
}

class Scanner {
 public:
  explicit Scanner(std::string_view s) : text_(s) {}

  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  Position position() const { return here_; }

  char take() {
    char c = text_[pos_++];
    if (c == '\n') {
      ++here_.line;
      here_.column = 1;
    } else {
      ++here_.column;
    }
    return c;
  }

  void skip_blanks_and_comments() {
    while (!at_end()) {
      if (std::isspace(static_cast<unsigned char>(peek()))) {
        take();
      } else if (peek() == '#') {
        while (!at_end() && peek() != '\n') take();
      } else {
        return;
      }
    }
  }

  std::string word() {
    std::string out;
    while (!at_end() && !std::isspace(static_cast<unsigned char>(peek()))) out += take();
    return out;
  }

  // The text between double quotes, with \" and \\ undone; the opening quote is next.
  std::string quoted(Position start) {
    take();
    std::string out;
    for (;;) {
      if (at_end()) fail(start, "unterminated quoted text");
      char c = take();
      if (c == '"') return out;
      if (c == '\\') {
        if (at_end() || (peek() != '"' && peek() != '\\')) fail(start, "bad escape in quoted text (only \\\" and \\\\)");
        c = take();
      }
      out += c;
    }
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  Position here_;
};

}  // namespace

std::vector<ScriptKey> parse_key_script(std::string_view script) {
  Scanner scan(script);
  KeyList out;
  for (scan.skip_blanks_and_comments(); !scan.at_end(); scan.skip_blanks_and_comments()) {
    Position at = scan.position();
    if (scan.peek() == '"') {
      add_characters(scan.quoted(at), at, out);
      continue;
    }
    std::string token = scan.word();
    if (token.size() > 2 && token.front() == '<' && token.back() == '>') {
      add_angle_token(token, at, out);
    } else {
      add_characters(token, at, out);
    }
  }
  return out.keys;
}

}  // namespace platform
