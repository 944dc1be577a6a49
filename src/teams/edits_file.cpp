#include "teams/edits_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace teams {

namespace {

EditsText read_stream(std::FILE* in) {
  EditsText edits;
  char chunk[65536];
  while (edits.text.size() <= max_edits_size) {
    const std::size_t wanted = std::min(sizeof chunk, max_edits_size + 1 - edits.text.size());
    const std::size_t n = std::fread(chunk, 1, wanted, in);
    edits.text.append(chunk, n);
    if (n < wanted) break;
  }
  if (std::ferror(in)) {
    edits.error = std::strerror(errno);
  } else if (edits.text.size() > max_edits_size) {
    edits.error = "larger than 64 MiB";
  }
  if (!edits.error.empty()) edits.text.clear();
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
