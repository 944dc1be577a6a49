// Places in the team files: a player is FILE:CLUB/SLOT, a club FILE:CLUB, CLUB an index of
// the file's club records (all 93 in the England file) or a club's name in any case. And
// the folding of names that finding them takes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "teams/team.h"

namespace teams {

// UTF-8 text with every letter in lower case, the accented capitals of code page 437 too.
std::string lower_text(std::string_view text);
// UTF-8 text with case and accents taken away (MÜLLER and muller both give muller).
std::string search_text(std::string_view text);

// The same of a name field (code page 437, up to its zero byte).
std::string search_name(std::span<const char> field);
// The same into out, reused from name to name: its first bytes, as many as returned, are
// the folded name (out is never made shorter).
std::size_t search_name(std::span<const char> field, std::string& out);
// The folded text of one byte of a name field, as search_name folds it.
std::string_view search_byte(unsigned char byte);

struct Place {
  std::string file;
  std::string club;         // an index or a name, as given
  std::optional<int> slot;  // a player's place; none for a club
};
// FILE:CLUB or FILE:CLUB/SLOT, split at the first ':' (a drive letter's is passed over)
// and at the last '/' when a number follows it. error is empty on success.
struct ParsedPlace {
  Place place;
  std::string error;
};
ParsedPlace parse_place(std::string_view text);

// The clubs CLUB names: the one of that index, else every club of that name in any case.
std::vector<int> clubs_named(const Team& team, std::string_view club);
// The first of them.
std::optional<int> find_club(const Team& team, std::string_view club);

// Which half of the England file record k belongs to: "first" or "second"; "" in any
// other file.
std::string england_half(const Team& team, int k);

}  // namespace teams
