// Text taken from the edits and shown again in a message: kept short and harmless.
#pragma once

#include <string>
#include <string_view>

namespace teams {

// The longest piece of a value that a message shows, in characters.
constexpr std::size_t echoed_length = 40;

// text as a message shows it: its first 40 characters and "..." when it has more; control
// characters (and bytes that are no UTF-8) written as \xNN, so that nothing reaches the
// terminal as a control sequence.
std::string echoed(std::string_view text);

}  // namespace teams
