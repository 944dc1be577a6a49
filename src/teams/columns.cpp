// The column table and the conversions between stored values and their text.
//
// Sections: [tables] the club and player columns from the field table; [text] values as
// text and back; [bits] where a field sits in the record.
#include "teams/columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "common/cp437.h"
#include "teamdata/filenames.h"
#include "teamdata/prices.h"
#include "teamdata/teamfile.h"
#include "teams/echo.h"
#include "teams/letters.h"

namespace teams {
namespace {

using teamdata::club_info;

// ---- [tables] -------------------------------------------------------------------------

Column column_of(const teamdata::Field& field) {
  // The first three members are filled by position; the two table pointers keep their null default
  // until the kind decides which of them is set.
  Column column{field.id, field.owner, field.kind};
  // The same entry of the field table becomes labels for a code and aliases for a number. Keeping
  // them apart lets append_value_text print a code's label by default but a number's alias only on
  // request.
  if (field.kind == Kind::code) column.labels = field.labels;
  if (field.kind == Kind::number) column.aliases = field.labels;
  column.low = field.range.low;
  column.high = field.range.high;
  column.name_length = field.name_length;
  // get, set and field all work through this pointer, so it must point at the table's own entry,
  // not at a copy. That is why columns_of loops by reference.
  column.source = &field;
  return column;
}

std::vector<Column> columns_of(std::span<const teamdata::Field> fields) {
  std::vector<Column> columns;
  for (const teamdata::Field& field : fields) columns.push_back(column_of(field));
  return columns;
}

// ---- [text] ---------------------------------------------------------------------------

std::string_view trimmed(std::string_view text) {
  // Only spaces and tabs count as blank. The result is a view into the caller's text and lives no
  // longer than that text.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::span<const std::string_view> labels_of(const Column& column) { return column_labels(column); }

int highest(const Column& column) { return column.high; }

std::string range_text(const Column& column) {
  return std::to_string(column.low) + ".." + std::to_string(highest(column));
}

// "one of 4-4-2, 5-4-1, ... or a number 0..11"; the nationalities are too many to list.
std::string allowed_text(const Column& column) {
  const auto labels = labels_of(column);
  if (labels.empty()) return "a number " + range_text(column);
  // A table of up to 16 labels is spelled out; a longer one is represented by its first label.
  if (labels.size() > 16) return "a label such as " + std::string(labels.front()) + " or a number " + range_text(column);
  std::string out = "one of ";
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Only a label equal to the one right before it is left out; equal labels further apart would
    // both be listed.
    if (i > 0 && labels[i] == labels[i - 1]) continue;
    out += std::string(trimmed(labels[i])) + ", ";
  }
  return out + "or a number " + range_text(column);
}

// The code a label stands for. A label carried by two codes keeps the stored code when it
// is one of them, else means the first.
std::optional<int> code_of_label(const Column& column, std::string_view label, int stored) {
  std::optional<int> found;
  const auto labels = labels_of(column);
  for (std::size_t code = 0; code < labels.size(); ++code) {
    // The table's padding is trimmed here; the caller has already trimmed label.
    if (!teamdata::equal_nocase(trimmed(labels[code]), label)) continue;
    // With one label at codes 3 and 7, a stored 7 gives 7, while a stored 1 gives 3. Without this,
    // importing an unchanged export would turn 7 into 3.
    if (static_cast<int>(code) == stored) return stored;
    if (!found) found = static_cast<int>(code);
  }
  return found;
}

Parsed parse_number(const Column& column, std::string_view text, int stored) {
  Parsed parsed;
  const std::string_view value = trimmed(text);
  std::optional<int> number;
  // Labels are tried before numbers, so a label made of digits alone is read as its code and not
  // as that number.
  number = code_of_label(column, value, stored);
  if (!number) number = whole_number(value);
  if (!number) {
    parsed.error = "\"" + echoed(text) + "\" is not " + allowed_text(column);
    return parsed;
  }
  // A value equal to the stored one passes even outside the range, so a record that already holds
  // an odd value can be imported unchanged. With 0..15 and a stored 63, "63" is accepted and "62"
  // refused.
  if (*number != stored && (*number < column.low || *number > highest(column))) {
    parsed.error = std::to_string(*number) + " is out of range (" + allowed_text(column) + ")";
    return parsed;
  }
  parsed.value = *number;
  return parsed;
}

// Blanks around a name are a spreadsheet's, never the player's.
Parsed parse_name(const Column& column, std::string_view text) {
  Parsed parsed;
  text = trimmed(text);
  if (text.empty()) {
    parsed.error = "a name cannot be empty";
    return parsed;
  }
  std::size_t characters = 0;
  while (!text.empty()) {
    // next_code_point also takes the character off the front of text, which is what ends this
    // loop.
    const std::optional<char32_t> c = common::next_code_point(text);
    if (!c) {
      parsed.error = "name is not UTF-8";
      return parsed;
    }
    const Letter letter = name_letter(*c);
    if (!letter.error.empty()) {
      parsed.error = letter.error;
      return parsed;
    }
    // Each accepted character adds one byte, so the count of characters is also the length of
    // name_bytes.
    parsed.name_bytes += static_cast<char>(letter.byte);
    ++characters;
  }
  // Tested after the loop so that the message can give the full length. name_bytes stays filled on
  // this error, so callers must look at error before they use it.
  if (characters > column.name_length)
    parsed.error = "name has " + std::to_string(characters) + " characters, at most " +
                   std::to_string(column.name_length) + " fit";
  return parsed;
}

// ---- [bits] ---------------------------------------------------------------------------

// The encoder decides where a field goes: a record with only this field's bits all set
// shows them.
std::vector<FieldBits> probe_bits(const Column& column, int slot) {
  // The record starts as zeros so that a set bit in the encoded bytes can be put down to this one
  // field.
  club_info club{};
  if (column.kind == Kind::name) {
    for (char& c : column.field(club, slot)) c = static_cast<char>(0xFF);
  } else {
    // -1 has all its bits set, also after narrowing to a smaller type, so whichever bits the
    // encoder keeps come out as ones.
    column.set(club, slot, -1);
  }
  std::array<unsigned char, teamdata::club_record_size> record{};
  teamdata::encode_club(club, record.data());
  std::vector<FieldBits> bits;
  // One entry for each byte touched: a field that crosses a byte boundary gives two entries, each
  // with its own mask.
  for (std::size_t i = 0; i < record.size(); ++i)
    if (record[i] != 0) bits.push_back({i, record[i]});
  return bits;
}

}  // namespace

std::span<const std::string_view> column_labels(const Column& column) {
  // column_of sets at most one of the two pointers, so the order of these tests does not matter
  // for its columns.
  if (column.labels) return column.labels();
  if (column.aliases) return column.aliases();
  return {};
}

Range editor_range(const Column& column) { return {column.low, highest(column)}; }

std::span<const Column> club_columns() {
  // Built on the first call and kept, so pointers to its columns, such as those find_column
  // returns, stay valid between calls.
  static const std::vector<Column> clubs = columns_of(teamdata::club_fields());
  return clubs;
}

std::span<const Column> player_columns() {
  static const std::vector<Column> players = columns_of(teamdata::player_fields());
  return players;
}

// The name must match exactly, in case too; a caller that takes any case lowers it first. Null
// when the owner has no such column.
const Column* find_column(Owner owner, std::string_view name) {
  for (const Column& column : owner == Owner::club ? club_columns() : player_columns())
    if (column.name == name) return &column;
  return nullptr;
}

std::optional<int> whole_number(std::string_view text) {
  // from_chars reads a minus but no plus, so the plus is taken off here: "+5" gives 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must reach the end of the text: "12a" stops at the a and is refused, as is a number
  // too large for an int.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string name_text(std::span<const char> field) {
  std::string out;
  append_name_text(out, field);
  return out;
}

std::optional<std::string_view> ascii_name_text(std::span<const char> field) {
  const void* zero = std::memchr(field.data(), '\0', field.size());
  // Without a zero byte the whole field is the name, and nothing is read past its end.
  const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field.data()) : field.size();
  bool ascii = true;  // no early exit: the loop runs over whole blocks of bytes
  // One comparison tests both ends of 0x20..0x7E. 0x7E becomes 0x5E and passes, 0x7F becomes 0x5F
  // and fails, and 0x1F wraps round to 0xFF and fails.
  for (std::size_t i = 0; i < length; ++i) ascii &= static_cast<unsigned char>(field[i] - 0x20) < 0x5F;
  if (!ascii) return std::nullopt;
  // The view points into the record itself, so it must be used before the record changes or goes
  // away.
  return std::string_view(field.data(), length);
}

void append_name_text(std::string& out, std::span<const char> field) {
  // Plain names are appended in one piece; a single other byte sends the whole name through the
  // conversion below.
  if (const std::optional<std::string_view> ascii = ascii_name_text(field)) return void(out += *ascii);
  for (char c : field) {
    if (c == '\0') break;
    common::append_utf8(out, common::cp437_to_unicode(static_cast<unsigned char>(c)));
  }
}

std::string value_text(const Column& column, const club_info& club, int slot) { return value_text(column, club, slot, false); }

std::string value_text(const Column& column, const club_info& club, int slot, bool aliases) {
  std::string out;
  append_value_text(out, column, club, slot, aliases);
  return out;
}

void append_value_text(std::string& out, const Column& column, const club_info& club, int slot, bool aliases) {
  if (column.kind == Kind::name) return append_name_text(out, column.field(const_cast<club_info&>(club), slot));
  const int value = column.get(club, slot);
  // A code always gets its labels, a number only when the caller asks for aliases.
  const auto labels = column.kind == Kind::code || aliases ? labels_of(column) : std::span<const std::string_view>{};
  // A code behind the end of its table falls through and is printed as a number, which
  // parse_number takes back because it equals the stored value.
  if (value >= 0 && static_cast<std::size_t>(value) < labels.size()) {
    out += trimmed(labels[static_cast<std::size_t>(value)]);
    return;
  }
  // Sixteen characters hold any 32-bit int with its sign (-2147483648 has 11). to_chars writes no
  // zero byte, so its end pointer marks the length.
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

Parsed parse_value(const Column& column, std::string_view text, const club_info& club, int slot) {
  if (column.kind == Kind::name) return parse_name(column, text);
  // The stored value goes along because it decides between two codes of one label and lets an
  // unchanged odd value pass.
  return parse_number(column, text, column.get(club, slot));
}

void apply_value(const Column& column, const Parsed& parsed, club_info& club, int slot) {
  if (column.kind != Kind::name) return column.set(club, slot, parsed.value);
  // Needs a Parsed without an error: the length is not tested again here, and the name and its
  // zero byte must both fit the field.
  const std::span<char> field = column.field(club, slot);
  std::copy(parsed.name_bytes.begin(), parsed.name_bytes.end(), field.begin());
  field[parsed.name_bytes.size()] = '\0';
}

std::vector<FieldBits> field_bits(const Column& column, int slot) { return probe_bits(column, slot); }

}  // namespace teams
