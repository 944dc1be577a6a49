#include "teams/edits_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace teams {

namespace {

// Read straight into the bytes, sized at first for what a regular file holds: a byte more
// than that tells whether it grew, and the room doubles while it does.
EditsText read_stream(std::FILE* in) {
  EditsText edits;
  struct stat info {};
  const std::size_t expected =
      fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::size_t room = std::min(std::max<std::size_t>(expected, 65535) + 1, max_edits_size + 1);
  edits.bytes.reset(new char[room]);
  for (;;) {
    edits.size += std::fread(edits.bytes.get() + edits.size, 1, room - edits.size, in);
    if (edits.size < room || room > max_edits_size) break;
    room = std::min(room * 2, max_edits_size + 1);
    std::unique_ptr<char[]> more(new char[room]);
    std::memcpy(more.get(), edits.bytes.get(), edits.size);
    edits.bytes = std::move(more);
  }
  if (std::ferror(in)) {
    edits.error = std::strerror(errno);
  } else if (edits.size > max_edits_size) {
    edits.error = "larger than 64 MiB";
  }
  if (!edits.error.empty()) {
    edits.bytes.reset();
    edits.size = 0;
  }
  return edits;
}

}  // namespace

EditsText read_edits(const std::string& name) {
  if (name == "-") return read_stream(stdin);
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (in == nullptr) return {nullptr, 0, std::strerror(errno)};
  EditsText edits = read_stream(in);
  std::fclose(in);
  return edits;
}

std::string edits_place(const std::string& name) { return name == "-" ? "<stdin>" : name; }

}  // namespace teams
