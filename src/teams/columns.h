// The columns of the export: every field of the field table, with how its value is written
// as text and the values an edit may give it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "teamdata/fields.h"
#include "teamdata/records.h"

namespace teams {

using Owner = teamdata::Owner;
using Kind = teamdata::FieldKind;

// A field of the table (teamdata/fields.h) in the export's terms.
struct Column {
  std::string_view name;
  Owner owner;
  Kind kind;
  // code: the label table; number: none.
  std::span<const std::string_view> (*labels)() = nullptr;
  int low = 0, high = 0;  // number and code: the values the editor's keys produce
  std::size_t name_length = 0;  // name: at most this many characters
  // number: labels an edit may give instead of the number (entry i is i), as the price's.
  std::span<const std::string_view> (*aliases)() = nullptr;
  const teamdata::Field* source = nullptr;

  // number and code: the stored value, widened as its field's type holds it.
  int get(const teamdata::club_info& club, int slot) const { return teamdata::field_value(*source, club, slot); }
  void set(teamdata::club_info& club, int slot, int value) const { teamdata::set_field_value(*source, club, slot, value); }
  // name: the whole field.
  std::span<char> field(teamdata::club_info& club, int slot) const { return source->text(club, slot); }
};

std::span<const Column> club_columns();    // name, coach, formation, division, kit
std::span<const Column> player_columns();  // number, name, ..., price
const Column* find_column(Owner owner, std::string_view name);

// The values the editor keeps in a number or code field: what its keys step through.
struct Range {
  int low = 0, high = 0;
};
Range editor_range(const Column& column);

// The labels a column's values are known by: a code's table or a number's aliases (entry i
// is value i); empty for the other columns.
std::span<const std::string_view> column_labels(const Column& column);

// A decimal whole number, with an optional sign, and nothing else.
std::optional<int> whole_number(std::string_view text);

// A name field's text: up to its zero byte (or the whole field), code page 437 as UTF-8.
std::string name_text(std::span<const char> field);
// The value of a field in the export's words: a name as UTF-8, a code as its label (as a
// number when it has none), a number as a number.
std::string value_text(const Column& column, const teamdata::club_info& club, int slot);
// The same, with aliases a number's alias (the price's label) where it has one.
std::string value_text(const Column& column, const teamdata::club_info& club, int slot, bool aliases);
// Both appended to out, for a writer of many values.
void append_name_text(std::string& out, std::span<const char> field);
// A name field's text when it is all printable ASCII, which code page 437 shows as itself
// (most names are): the field's own bytes up to its zero byte.
std::optional<std::string_view> ascii_name_text(std::span<const char> field);
void append_value_text(std::string& out, const Column& column, const teamdata::club_info& club, int slot, bool aliases);

// What a field's text means for an edit, or why it is refused.
struct Parsed {
  int value = 0;           // number and code
  std::string name_bytes;  // name, code page 437, without a zero byte
  std::string error;       // empty when the text is accepted
};
// Reads text for the column against the stored record: a label or a number for a code
// or a number's alias (case-insensitive, blanks around ignored), inside the editor's range
// or equal to what is stored; a name of the game's letters within its length, upper-cased
// as the editor stores it, blanks around dropped, never empty.
Parsed parse_value(const Column& column, std::string_view text, const teamdata::club_info& club, int slot);

// Writes a parsed value into the record (the name keeps the bytes behind its zero byte).
void apply_value(const Column& column, const Parsed& parsed, teamdata::club_info& club, int slot);

// The bits of the 684-byte club record that a field occupies, as the encoder writes them.
struct FieldBits {
  std::size_t offset;
  unsigned char mask;
};
std::vector<FieldBits> field_bits(const Column& column, int slot);

}  // namespace teams
