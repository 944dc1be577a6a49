// File-system paths from and to the UTF-8 names the programs take and show. On Windows a
// std::filesystem::path made from a plain std::string takes its bytes in another encoding
// than UTF-8, so names go through char8_t; elsewhere the bytes stay as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace common {

inline std::filesystem::path path_of(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace common
