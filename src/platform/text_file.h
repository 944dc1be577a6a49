// Text files as the system's own programs read them. One implementation per system:
// posix_text_file.cpp, win_text_file.cpp.
#pragma once

#include <string>

namespace platform {

// LINES (each ended by '\n') with the line ends of the system's text files: CRLF on
// Windows, for Notepad and every other Windows program that reads them; elsewhere as given.
std::string text_file_lines(const std::string& lines);

}  // namespace platform
