/*
 * Walks the text by code point, copying printable ones byte for byte and escaping the rest.
 */
#include "teams/echo.h"

#include <cstdio>

#include "common/cp437.h"

namespace teams {

namespace {

void append_escaped(std::string& out, unsigned value) {
  char code[8];
  std::snprintf(code, sizeof code, value < 0x100 ? "\\x%02x" : "\\u%04x", value);
  out += code;
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::string echoed(std::string_view text) {
  std::string out;
  for (std::size_t shown = 0; !text.empty(); ++shown) {
    // Tested only while text remains, so exactly 40 characters get no dots; an escape counts as
    // one.
    if (shown == echoed_length) return out + "...";
    const std::string_view rest = text;
    const std::optional<char32_t> c = common::next_code_point(text);
    if (!c) {
      // Without the cast, 0xFF could sign-extend and miss the two-digit form.
      append_escaped(out, static_cast<unsigned char>(rest.front()));
    } else if (is_control(*c)) {
      append_escaped(out, static_cast<unsigned>(*c));
    } else {
      out += rest.substr(0, rest.size() - text.size());
    }
  }
  return out;
}

}  // namespace teams
