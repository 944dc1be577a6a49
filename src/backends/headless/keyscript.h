// The key-file format: white-space separated tokens, '#' comments, named keys in angle
// brackets, quoted text, and any other token typed character by character.
#pragma once

#include <optional>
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

}  // namespace platform
