// Encodings and delimiters.
//
// Sections: [names] options' words; [decode] bytes to UTF-8; [encode] UTF-8 to bytes;
// [delimiter] finding it in a header.
#include "teams/dialect.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/cp437.h"
#include "teamdata/filenames.h"

namespace teams::dialect {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five bytes it leaves
// undefined are taken as the control characters of the same number, as Windows does.
constexpr std::array<char32_t, 32> cp1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// Only 0x80 to 0x9F go through the table, so 0x80 gives U+20AC; any other byte is its own code
// point, 0xE9 giving U+00E9.
char32_t from_cp1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? cp1252_high[byte - 0x80] : byte;
}

// The inverse of from_cp1252. ASCII and U+00A0 to U+00FF keep their number; the rest is looked up
// in the table, where U+201C stands at index 19 and so becomes byte 0x93. U+0081 is found there
// too, so the bytes Windows-1252 leaves undefined survive a round trip.
std::optional<unsigned char> to_cp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < cp1252_high.size(); ++i)
    if (cp1252_high[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

constexpr std::string_view bom_utf8 = "\xEF\xBB\xBF", bom_utf16le = "\xFF\xFE", bom_utf16be = "\xFE\xFF";

// ---- [decode] -------------------------------------------------------------------------


Decoded from_utf16(std::string_view bytes, bool big_endian) {
  Decoded decoded;
  if (bytes.size() % 2 != 0) return {"", "not UTF-16: an odd number of bytes"};
  const auto unit = [&](std::size_t i) {
    // The casts to unsigned char matter: a plain char may be signed, and a byte from 0x80 up would
    // then spread its sign bits over the whole unit.
    const auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // A high surrogate counts only with a low one right behind it. The units D83D DE00 give
    // 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The size check comes first, so unit() is not asked
    // for bytes past the end.
    if (c >= 0xD800 && c < 0xDC00 && i + 2 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c < 0xE000) {
      // Reached by a low surrogate on its own, and by a high one that ends the text or has no low
      // one after it. The offset counts from behind the byte order mark, which to_utf8 has cut off
      // by then.
      return {"", "not UTF-16: a broken surrogate pair at byte " + std::to_string(i)};
    }
    common::append_utf8(decoded.text, c);
  }
  return decoded;
}

Decoded from_cp1252_text(std::string_view bytes) {
  Decoded decoded;
  for (char byte : bytes) common::append_utf8(decoded.text, from_cp1252(static_cast<unsigned char>(byte)));
  return decoded;
}

}  // namespace

bool valid_utf8(std::string_view text) {
  while (!text.empty()) {
    // ASCII, most of any CSV, is valid as it is: it is passed over eight bytes at a time.
    std::size_t ascii = 0;
    for (std::uint64_t block = 0; ascii + sizeof block <= text.size(); ascii += sizeof block) {
      // memcpy because the text may start at any address, where reading it through a 64-bit
      // pointer would not be allowed.
      std::memcpy(&block, text.data() + ascii, sizeof block);
      // The mask picks the top bit of each of the eight bytes, which is set in every non-ASCII
      // byte. The byte loop below then finds the exact place, and also covers a tail shorter than
      // eight bytes.
      if ((block & 0x8080808080808080u) != 0) break;
    }
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    text.remove_prefix(ascii);
    if (!text.empty() && !common::next_code_point(text)) return false;
  }
  return true;
}

// ---- [names] --------------------------------------------------------------------------

std::optional<Encoding> encoding_named(std::string_view name) {
  for (std::string_view utf8 : {"utf-8", "utf8"})
    if (teamdata::equal_nocase(name, utf8)) return Encoding::utf8;
  for (std::string_view cp1252 : {"cp1252", "windows-1252"})
    if (teamdata::equal_nocase(name, cp1252)) return Encoding::cp1252;
  for (std::string_view utf16 : {"utf-16", "utf16"})
    if (teamdata::equal_nocase(name, utf16)) return Encoding::utf16;
  return std::nullopt;
}

std::optional<char> delimiter_named(std::string_view name) {
  if (name == "," || name == ";" || name == "\t") return name.front();
  if (teamdata::equal_nocase(name, "tab") || name == "\\t") return '\t';
  return std::nullopt;
}

Decoded to_utf8(std::string_view bytes, std::optional<Encoding> given) {
  // The mark overrides even a given cp1252 or UTF-16. Unlike the UTF-16 branches this one does not
  // return, so the text behind the mark is still checked by valid_utf8.
  if (bytes.starts_with(bom_utf8)) bytes.remove_prefix(bom_utf8.size()), given = Encoding::utf8;
  else if (bytes.starts_with(bom_utf16le)) return from_utf16(bytes.substr(2), false);
  else if (bytes.starts_with(bom_utf16be)) return from_utf16(bytes.substr(2), true);
  // Without a mark nothing tells the byte order, so little-endian is taken, the order from_utf8
  // writes.
  if (given == Encoding::utf16) return from_utf16(bytes, false);
  if (given == Encoding::cp1252) return from_cp1252_text(bytes);
  if (!valid_utf8(bytes)) {
    const std::string why = given ? "not UTF-8" : "not UTF-8: give --encoding cp1252 if a spreadsheet on Windows saved it";
    return {"", why};
  }
  return {std::string(bytes), ""};
}

bool read_as_it_stands(std::string_view bytes, std::optional<Encoding> given) {
  return (!given || *given == Encoding::utf8) && !bytes.starts_with(bom_utf8) && !bytes.starts_with(bom_utf16le) &&
         !bytes.starts_with(bom_utf16be);
}

// ---- [encode] -------------------------------------------------------------------------

Encoded from_utf8(std::string_view text, Encoding encoding, bool bom) {
  Encoded encoded;
  if (encoding == Encoding::utf8) {
    encoded.bytes = (bom ? std::string(bom_utf8) : std::string()) + std::string(text);
    return encoded;
  }
  // UTF-16 gets its mark whatever bom says; for cp1252 bom has no effect.
  if (encoding == Encoding::utf16) encoded.bytes = bom_utf16le;
  while (!text.empty()) {
    // A malformed sequence becomes U+FFFD, which cp1252 lacks: it ends in the error below there,
    // but is written out in UTF-16.
    const char32_t c = common::next_code_point(text).value_or(0xFFFD);
    if (encoding == Encoding::cp1252) {
      const std::optional<unsigned char> byte = to_cp1252(c);
      if (!byte) {
        std::string shown;
        common::append_utf8(shown, c);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return {"", "\"" + shown + "\" (" + code + ") cannot be written in cp1252; give --encoding utf-8 or utf-16"};
      }
      encoded.bytes += static_cast<char>(*byte);
      continue;
    }
    const auto unit = [&](char32_t u) {
      encoded.bytes += static_cast<char>(u & 0xFF);
      encoded.bytes += static_cast<char>(u >> 8);
    };
    if (c >= 0x10000) {
      // The reverse of the sum in from_utf16: U+1F600 leaves 0xF600, whose upper bits 0x3D give
      // D83D and lower ten bits 0x200 give DE00.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return encoded;
}

// ---- [delimiter] ----------------------------------------------------------------------

namespace {

// Tabs are kept, as a tab may itself be the delimiter.
std::string_view blanks_trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

char find_delimiter(std::string_view text, bool (*known)(std::string_view field)) {
  std::size_t start = text.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return ',';
  const std::string_view line = text.substr(start, text.find_first_of("\r\n", start) - start);
  char best = ',';
  int best_count = 0;
  // A header names each column once, so its first cells decide; a line of millions of
  // cells is not a header and is refused later for its size, not searched here.
  constexpr int cells_looked_at = 1000;
  for (char delimiter : {',', ';', '\t'}) {
    int count = 0;
    int cells = 0;
    // The <= lets an empty cell behind a last delimiter be looked at as well; after the last cell,
    // from is line.size() + 1 and the loop ends.
    for (std::size_t from = 0; from <= line.size() && cells++ < cells_looked_at;) {
      std::size_t to = line.find(delimiter, from);
      if (to == std::string_view::npos) to = line.size();
      std::string_view field = blanks_trimmed(line.substr(from, to - from));
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
      count += known(field) ? 1 : 0;
      from = to + 1;
    }
    // Strictly more, so a tie keeps the earlier of comma, semicolon and tab. If known() accepts
    // just "name" and "age", the line "name;age" counts 0 for the comma and 2 for the semicolon,
    // which wins.
    if (count > best_count) best = delimiter, best_count = count;
  }
  return best;
}

}  // namespace teams::dialect
