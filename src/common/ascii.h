// Letters of the ASCII range, for names that carry no case (file names, key names). Header
// only, so that every folder may use it without a library: the bytes above 127 are code
// page 437 and are left as they are.
#pragma once

#include <string>
#include <string_view>

namespace common {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name with its ASCII letters in lower case: equal for any two names equal_nocase is true of.
inline std::string ascii_lowered(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = ascii_lower(c);
  return lower;
}

// Whether two names are equal when ASCII letters are taken without regard to case.
constexpr bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

}  // namespace common
