/*
 * Writes each '\n' as CRLF, so "a\nb\n" grows from 4 to 6 bytes.
 */
#include "platform/text_file.h"

namespace platform {

std::string text_file_lines(const std::string& lines) {
  std::string out;
  for (char c : lines) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

}  // namespace platform
