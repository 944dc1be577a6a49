// The forms in which spreadsheets save text: the character encoding (UTF-8 with or without
// a byte order mark, Windows-1252, UTF-16) and the delimiter of a CSV (comma, semicolon or
// tab). Everything inside pitchora-teams is UTF-8; these convert at the edge.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace teams::dialect {

enum class Encoding { utf8, cp1252, utf16 };

// "utf-8", "cp1252" or "utf-16" (any case; "utf8", "utf16", "windows-1252" too).
std::optional<Encoding> encoding_named(std::string_view name);

// Text read from a file, as UTF-8 without a byte order mark. A byte order mark decides the
// encoding (UTF-8, UTF-16 LE or BE); else the given one, else UTF-8 when the whole text is
// valid UTF-8. error says why the text cannot be read, empty on success.
struct Decoded {
  std::string text;
  std::string error;
};
Decoded to_utf8(std::string_view bytes, std::optional<Encoding> given);
// Whether to_utf8 takes the bytes as they stand, UTF-8 once they are found valid: no byte
// order mark, and no other encoding given.
bool read_as_it_stands(std::string_view bytes, std::optional<Encoding> given);
bool valid_utf8(std::string_view text);

// UTF-8 text in an encoding: UTF-16 is little-endian with a byte order mark (as Windows
// writes it); bom puts one in front of UTF-8 too. error names a character that cp1252 lacks.
struct Encoded {
  std::string bytes;
  std::string error;
};
Encoded from_utf8(std::string_view text, Encoding encoding, bool bom);

// "," ";" or a tab, also given as "tab" or "\t"; nothing for any other text.
std::optional<char> delimiter_named(std::string_view name);

// The delimiter of a CSV: of comma, semicolon and tab, the one that splits the first
// non-blank line into the most fields that known() accepts; a comma when none does better.
char find_delimiter(std::string_view text, bool (*known)(std::string_view field));

}  // namespace teams::dialect
