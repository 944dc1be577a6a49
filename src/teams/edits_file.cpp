#include "teams/edits_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace teams {

namespace {

// Read straight into the text, sized at first for what a regular file holds: a byte more
// than that tells whether it grew, and the text doubles while it does.
EditsText read_stream(std::FILE* in) {
  EditsText edits;
  std::string& text = edits.text;
  struct stat info {};
  const std::size_t expected =
      fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  text.resize(std::min(std::max<std::size_t>(expected, 65535) + 1, max_edits_size + 1));
  std::size_t got = 0;
  for (;;) {
    got += std::fread(text.data() + got, 1, text.size() - got, in);
    if (got < text.size() || text.size() > max_edits_size) break;
    text.resize(std::min(text.size() * 2, max_edits_size + 1));
  }
  text.resize(got);
  if (std::ferror(in)) {
    edits.error = std::strerror(errno);
  } else if (text.size() > max_edits_size) {
    edits.error = "larger than 64 MiB";
  }
  if (!edits.error.empty()) text.clear();
  return edits;
}

}  // namespace

EditsText read_edits(const std::string& name) {
  if (name == "-") return read_stream(stdin);
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (in == nullptr) return {"", std::strerror(errno)};
  EditsText edits = read_stream(in);
  std::fclose(in);
  return edits;
}

std::string edits_place(const std::string& name) { return name == "-" ? "<stdin>" : name; }

}  // namespace teams
