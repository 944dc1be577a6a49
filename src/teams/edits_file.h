// EDITS as the import reads it: a file, or standard input for "-", whole and bounded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace teams {

// No edits of a team file come near this; a larger input is refused before it is parsed.
constexpr std::size_t max_edits_size = std::size_t{64} << 20;

// The text of EDITS, or why it cannot be had ("larger than 64 MiB", or the system's words
// for a failed open or read, a directory among them). At most 64 MiB and one byte are read,
// so an endless standard input ends too.
struct EditsText {
  std::unique_ptr<char[]> bytes;  // read straight in: a whole game's edits are not cleared first
  std::size_t size = 0;
  std::string error;
  std::string_view text() const { return {bytes.get(), size}; }
};
EditsText read_edits(const std::string& name);

// EDITS as messages name it: <stdin> for "-".
std::string edits_place(const std::string& name);

}  // namespace teams
