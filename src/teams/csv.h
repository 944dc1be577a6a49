// Comma-separated values as RFC 4180 has them: fields in double quotes where they hold the
// delimiter, a quote or a line break, a quote inside doubled, rows ended by CRLF, LF or a
// lone CR (old Macs). The delimiter is a comma unless given (a semicolon or a tab).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace teams::csv {

struct Field {
  std::string text;
  int line = 0;    // where the field starts, from 1
  int column = 0;  // in characters, from 1
};
using Row = std::vector<Field>;

struct Table {
  std::vector<Row> rows;  // the header first; blank lines and rows of empty cells are skipped
  std::string error;      // a malformed field: what is wrong
  int line = 0, column = 0;  // and where
};
// Fields are split at delimiter (a comma, a semicolon or a tab). At most max_fields fields
// in all are read; a text with more is refused at the first field beyond them ("more than
// N fields").
Table read(std::string_view text, char delimiter, std::size_t max_fields);

// A text cell (a name) as the export writes it: a leading =, +, -, @, tab or carriage return
// would make a spreadsheet take it for a formula, so such a cell, and one with a leading '
// of its own, gets a ' in front (the spreadsheets' mark of text), which from_text_cell drops.
// The mark is dropped from the cell as read, before anything else is done with the name.
std::string to_text_cell(std::string_view text);
std::string_view from_text_cell(std::string_view cell);

// One field as a writer quotes it, and a row ended by CRLF.
std::string quoted(std::string_view field, char delimiter = ',');
std::string row(const std::vector<std::string>& fields, char delimiter = ',');

// The same in place, for a writer that appends its fields to one text: the characters of
// out from `from` on are one field, made a text cell or quoted where it needs it.
void mark_text_cell(std::string& out, std::size_t from);
void quote_field(std::string& out, std::size_t from, char delimiter = ',');
// Whether a text cell gets its mark (it begins with one of text_mark_starts, as a formula
// would), and whether a field is quoted.
inline constexpr std::string_view text_mark_starts = "=+-@\t\r'";
bool needs_text_mark(std::string_view text);
bool needs_quotes(std::string_view field, char delimiter);

}  // namespace teams::csv
