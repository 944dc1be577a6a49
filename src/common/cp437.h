// Code page 437, the PC's character set, against Unicode. Team files, key bytes and the
// text screen are code page 437; files and terminals of today are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The character that byte `code` shows on the PC screen (0x00 shows as a blank).
char32_t cp437_to_unicode(unsigned char code);
// The same character as UTF-8.
std::string cp437_to_utf8(unsigned char code);
// The code-page-437 byte that shows this character; nothing when code page 437 lacks it.
// Control characters below 0x20 give their own byte.
std::optional<unsigned char> cp437_from_unicode(char32_t character);

// UTF-8 text (a path, a system's message) as the code-page-437 bytes the screen draws: '?'
// for each character code page 437 lacks and for each broken sequence.
std::string utf8_to_cp437(std::string_view text);

// Decodes one UTF-8 sequence at the front of text and removes it; nullopt for a broken
// sequence (one byte is removed then). text must not be empty.
std::optional<char32_t> next_code_point(std::string_view& text);

// Appends one character to a UTF-8 string.
void append_utf8(std::string& out, char32_t character);

}  // namespace common
