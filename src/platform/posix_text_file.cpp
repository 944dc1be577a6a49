/*
 * Hands the text back unchanged, as POSIX lines end in '\n'.
 */
#include "platform/text_file.h"

namespace platform {

std::string text_file_lines(const std::string& lines) { return lines; }

}  // namespace platform
