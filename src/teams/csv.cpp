// A small reader and writer of our own: the Debian libraries either only read, or give
// no line and column of a field, which an import needs to report a bad value.
#include "teams/csv.h"

#include <iterator>

namespace teams::csv {

namespace {

class Reader {
 public:
  Reader(std::string_view text, char delimiter, std::size_t max_fields)
      : text_(text), delimiter_(delimiter), fields_left_(max_fields) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);  // a spreadsheet's byte order mark
  }

  Table read_all() {
    Table table;
    while (!at_end() && table.error.empty()) {
      RawRow row = read_row(table);
      if (!table.error.empty()) break;
      if (!all_empty(row)) table.rows.push_back(strip(row));
    }
    return table;
  }

 private:
  struct RawField : Field {
    bool quoted = false;
  };
  using RawRow = std::vector<RawField>;

  static Row strip(RawRow& raw) { return Row(std::make_move_iterator(raw.begin()), std::make_move_iterator(raw.end())); }

  // A spreadsheet writes the delimiters of cells that were used and cleared.
  static bool all_empty(const RawRow& row) {
    for (const RawField& field : row)
      if (!field.text.empty() || field.quoted) return false;
    return true;
  }

  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  // Moves over one byte; a UTF-8 continuation byte does not count as a column.
  void advance() {
    const char c = text_[pos_++];
    if (c == '\n' || (c == '\r' && (at_end() || peek() != '\n'))) {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column_;
    }
  }

  bool end_of_row() {
    if (at_end()) return true;
    if (peek() == '\n') return advance(), true;
    if (peek() == '\r' && next_is('\n')) return advance(), advance(), true;
    if (peek() == '\r') return advance(), true;
    return false;
  }

  RawRow read_row(Table& table) {
    RawRow row;
    row.reserve(last_size_);  // rows mostly have the fields of the row before
    for (;;) {
      if (fields_left_ == 0) {
        fail(table, "more than " + std::to_string(max_fields_) + " fields, more than any edits of a team file hold");
        return row;
      }
      --fields_left_;
      row.push_back(read_field(table));
      if (!table.error.empty() || end_of_row()) {
        last_size_ = row.size();
        return row;
      }
      advance();  // the delimiter
    }
  }

  void fail(Table& table, std::string what) {
    table.error = std::move(what);
    table.line = line_;
    table.column = column_;
  }

  RawField read_field(Table& table) {
    RawField field;
    field.line = line_;
    field.column = column_;
    if (!at_end() && peek() == '"') return read_quoted(table, field);
    // An unquoted field is taken whole: it holds no line end, so only its columns count.
    const std::size_t start = pos_;
    while (!at_end() && !ends_field() && peek() != '"') {
      column_ += (static_cast<unsigned char>(peek()) & 0xC0) != 0x80;
      ++pos_;
    }
    field.text.assign(text_.substr(start, pos_ - start));
    if (!at_end() && peek() == '"') fail(table, "quote inside an unquoted field");
    return field;
  }

  bool next_is(char c) const { return pos_ + 1 < text_.size() && text_[pos_ + 1] == c; }
  bool ends_field() const { return peek() == delimiter_ || peek() == '\n' || peek() == '\r'; }

  RawField& read_quoted(Table& table, RawField& field) {
    field.quoted = true;
    advance();
    for (;;) {
      if (at_end()) {
        table.error = "quoted field is not closed";
        table.line = field.line;
        table.column = field.column;
        return field;
      }
      const char c = peek();
      advance();
      if (c != '"') {
        field.text += c;
      } else if (!at_end() && peek() == '"') {
        field.text += '"';
        advance();
      } else {
        break;
      }
    }
    if (!at_end() && !ends_field())
      fail(table, "text after a closing quote");
    return field;
  }

  std::string_view text_;
  char delimiter_;
  std::size_t fields_left_;
  const std::size_t max_fields_ = fields_left_;
  std::size_t pos_ = 0;
  int line_ = 1, column_ = 1;
  std::size_t last_size_ = 0;
};

}  // namespace

Table read(std::string_view text, char delimiter, std::size_t max_fields) {
  return Reader(text, delimiter, max_fields).read_all();
}

bool needs_text_mark(std::string_view text) {
  return !text.empty() && text_mark_starts.find(text.front()) != std::string_view::npos;
}

// A byte loop without an early exit: the fields are short, and a writer asks this of
// every one.
bool needs_quotes(std::string_view field, char delimiter) {
  bool needs = false;
  for (char c : field) needs |= (c == '"') | (c == '\r') | (c == '\n') | (c == delimiter);
  return needs;
}

std::string to_text_cell(std::string_view text) {
  std::string out(text);
  mark_text_cell(out, 0);
  return out;
}

std::string_view from_text_cell(std::string_view cell) {
  if (cell.starts_with('\'')) cell.remove_prefix(1);
  return cell;
}

void mark_text_cell(std::string& out, std::size_t from) {
  if (needs_text_mark(std::string_view(out).substr(from))) out.insert(from, 1, '\'');
}

void quote_field(std::string& out, std::size_t from, char delimiter) {
  const std::string_view field = std::string_view(out).substr(from);
  if (!needs_quotes(field, delimiter)) return;
  std::string text = "\"";
  for (char c : field) {
    if (c == '"') text += '"';
    text += c;
  }
  out.replace(from, std::string::npos, text + "\"");
}

std::string quoted(std::string_view field, char delimiter) {
  std::string out(field);
  quote_field(out, 0, delimiter);
  return out;
}

std::string row(const std::vector<std::string>& fields, char delimiter) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += delimiter;
    const std::size_t start = out.size();
    out += fields[i];
    quote_field(out, start, delimiter);
  }
  return out + "\r\n";
}

}  // namespace teams::csv
