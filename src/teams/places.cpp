/*
 * Folds names for comparison and turns the text of a place into a file, a club and a slot. Whole
 * strings are folded code point by code point. Name fields go byte by byte through a table that is
 * filled once with the results of search_text, so both ways fold a letter alike. Parsing looks at
 * the text alone; clubs_named then needs the loaded Team to turn the club part into record
 * indices.
 */
#include "teams/places.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/cp437.h"
#include "teamdata/teamfile.h"
#include "teams/columns.h"

namespace teams {

namespace {

// The letters of Latin-1 from U+00C0 on without their accents; '*' where none is a letter.
constexpr std::string_view latin1_base = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";

char32_t lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  // 0xD7 is the multiplication sign, which stands among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

char32_t plain(char32_t c) {
  // Ü is U+00DC, so index 28, which holds 'U': case is kept here, and search_text lowers it
  // afterwards.
  if (c >= 0xC0 && c <= 0xFF && latin1_base[c - 0xC0] != '*') return static_cast<char32_t>(latin1_base[c - 0xC0]);
  return c;
}

template <typename Fold>
std::string folded(std::string_view text, Fold fold) {
  std::string out;
  while (!text.empty()) {
    const std::optional<char32_t> c = common::next_code_point(text);
    // Bytes that do not decode become U+FFFD instead of ending the text.
    common::append_utf8(out, fold(c.value_or(0xFFFD)));
  }
  return out;
}

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  return out.append(text).append(1, '"');
}

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string lower_text(std::string_view text) { return folded(text, lower); }

std::string search_text(std::string_view text) {
  return folded(text, [](char32_t c) { return lower(plain(c)); });
}

namespace {

// Each byte's folded text (at most 4 bytes of UTF-8), worked out once: a find reads every
// name of the game.
struct Folded {
  char bytes[4];
  std::size_t size;
};

const Folded& folded_byte(unsigned char byte) {
  static const auto table = [] {
    std::array<Folded, 256> folded{};
    // Byte 0 ends a name, so its entry keeps size 0.
    for (int b = 1; b < 256; ++b) {
      const std::string text = search_text(common::cp437_to_utf8(static_cast<unsigned char>(b)));
      Folded& entry = folded[static_cast<std::size_t>(b)];
      entry.size = std::min(text.size(), sizeof entry.bytes);
      std::copy_n(text.begin(), entry.size, entry.bytes);
    }
    return folded;
  }();
  return table[byte];
}

}  // namespace

std::string_view search_byte(unsigned char byte) {
  const Folded& entry = folded_byte(byte);
  return {entry.bytes, entry.size};
}

std::size_t search_name(std::span<const char> field, std::string& out) {
  const Folded* folded_bytes = &folded_byte(0);
  // The string only grows: a shorter name than the one before fills no bytes.
  if (out.size() < field.size() * sizeof(Folded::bytes)) out.resize(field.size() * sizeof(Folded::bytes));
  char* end = out.data();
  for (char c : field) {
    if (c == '\0') break;
    const Folded& entry = folded_bytes[static_cast<unsigned char>(c)];
    // Four bytes are copied whatever the entry's size; the next entry overwrites the surplus. The
    // resize to four bytes per field byte leaves room for this even at the last character.
    std::memcpy(end, entry.bytes, sizeof entry.bytes);
    end += entry.size;
  }
  return static_cast<std::size_t>(end - out.data());
}

std::string search_name(std::span<const char> field) {
  std::string out;
  // Cuts off the surplus bytes that the other search_name leaves behind the name.
  out.resize(search_name(field, out));
  return out;
}

ParsedPlace parse_place(std::string_view text) {
  ParsedPlace parsed;
  // C:\games\team.013:4 on Windows: the drive's colon is part of the file.
  const std::size_t from = text.size() > 2 && text[1] == ':' && (text[2] == '\\' || text[2] == '/') ? 2 : 0;
  const std::size_t colon = text.find(':', from);
  // A colon at the very start or end would leave the file or the club empty.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
    parsed.error = quoted(text) + " is no place: FILE:CLUB for a club, FILE:CLUB/SLOT for a player";
    return parsed;
  }
  parsed.place.file = std::string(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  const std::size_t slash = rest.rfind('/');
  // Without digits behind it, or with nothing before it, the slash belongs to the club's name:
  // "A/B" is a club, "A/B/3" is slot 3 of "A/B".
  if (slash != std::string_view::npos && slash > 0 && is_digits(rest.substr(slash + 1))) {
    const std::optional<int> slot = whole_number(rest.substr(slash + 1));
    if (!slot || *slot >= teamdata::players_per_club) {
      parsed.error = quoted(text) + ": slot " + std::string(rest.substr(slash + 1)) + " is not a player (slots 0..15)";
      return parsed;
    }
    parsed.place.slot = slot;
    rest = rest.substr(0, slash);
  }
  parsed.place.club = std::string(rest);
  return parsed;
}

std::vector<int> clubs_named(const Team& team, std::string_view club) {
  const std::optional<int> index = whole_number(club);
  // An index in range wins over a name. Other numbers are looked up as names: "1860" in a file of
  // 93 records finds a club called that.
  if (index && *index >= 0 && *index < team.records) return {*index};
  std::vector<int> found;
  // Only case is folded here, so names that differ in an accent stay different clubs.
  const std::string wanted = lower_text(club);
  for (int k = 0; k < team.records; ++k)
    if (lower_text(name_text(club_at(team, k).naam)) == wanted) found.push_back(k);
  return found;
}

std::optional<int> find_club(const Team& team, std::string_view club) {
  const std::vector<int> found = clubs_named(team, club);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::string england_half(const Team& team, int k) {
  if (!teamdata::is_england_file(base_name(team.path).c_str())) return "";
  return k < teamdata::england_first_half ? "first" : "second";
}

}  // namespace teams
