// Comma-separated values as RFC 4180 has them: fields in double quotes where they hold the
// delimiter, a quote or a line break, a quote inside doubled, rows ended by CRLF, LF or a
// lone CR (old Macs). The delimiter is a comma unless given (a semicolon or a tab).
#pragma once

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
Table read(std::string_view text, char delimiter = ',');

// One field as a writer quotes it, and a row ended by CRLF.
std::string quoted(std::string_view field, char delimiter = ',');
std::string row(const std::vector<std::string>& fields, char delimiter = ',');

}  // namespace teams::csv
