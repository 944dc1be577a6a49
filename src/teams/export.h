// The export: one row a player or one row a club as CSV, or the whole file as JSON.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "teams/columns.h"
#include "teams/team.h"

namespace teams {

enum class Format { csv_players, csv_clubs, json };

// How a CSV is written: the delimiter, and prices as their labels instead of their codes.
struct ExportStyle {
  char delimiter = ',';
  bool price_labels = false;
};

// The columns a CSV of this format starts with, which name the record rather than hold a
// field: club, and for the players' club_name and slot.
std::span<const std::string_view> key_columns(Format format);
// The header of a CSV of this format: its key columns, then the columns of the table.
std::vector<std::string> csv_header(Format format);

std::string export_team(const Team& team, Format format);
std::string export_team(const Team& team, Format format, const ExportStyle& style);
// Whether the first size bytes of a and b are the same, read 16 at a time: the 16 bytes
// behind size must be there to read at both.
bool same_bytes(const char* a, const char* b, std::size_t size);

// The rows of CSV exports without their header, each begun by a prefix (the file column of
// the whole game's export). Each field is read where the club's record in the file holds
// it, found once; the record is decoded only for a cell met for the first time. The cell of
// each number or code is worked out on its first use and kept, as the clubs of the game
// share few values.
class CsvRows {
 public:
  // format: csv_players or csv_clubs. The rows end in CR LF, as the export writes them, or
  // (crlf false) in LF alone, as a spreadsheet may save them, for an import to compare.
  CsvRows(Format format, const ExportStyle& style, bool crlf = true);
  CsvRows(const CsvRows&) = delete;  // its steps point into its cells
  CsvRows& operator=(const CsvRows&) = delete;
  // Every row of the team appended to out.
  void append(const Team& team, std::string_view prefix, std::string& out);
  // One row at a time, as append writes it: begin_club, then row for each of its rows
  // (slot 0..15 for the players, -1 for the club). The text lasts until the next call; the
  // record (club k of team's bytes), until the next begin_club.
  void begin_club(const Team& team, int k, std::string_view prefix);
  // The same for a club that no file holds as it is.
  void begin_club(const teamdata::club_info& club, int k, std::string_view prefix);
  std::string_view row(int slot);
  // The size of that row behind its prefix when text begins with it, as row writes it; 0 when
  // it does not, and for a row over more than one line. The prefix is the caller's to compare.
  std::size_t match(int slot, std::string_view text);
  // The same where text begins with the prefix too: the size of the whole row.
  std::size_t match_prefixed(int slot, std::string_view text);
  // The size of every row of the club begun, each with its prefix, when text begins with
  // them all; 0 otherwise. They are written and compared at once. (A row as written holds no
  // line end but its last: a name shows its control bytes as pictures, and no label has one.)
  std::size_t match_club(std::string_view text);

 private:
  static constexpr std::size_t byte_values = 256, copy_block = 16, chunk = 1 << 14;
  // A kept cell: its text in texts_, and a short one (up to word_text bytes) also in a word
  // behind its delimiter, the way the row has it, to be written or compared at once.
  static constexpr std::size_t word_text = 7;
  // A short name is looked at and copied this many bytes at a time, the bytes behind it
  // too: a row's room has them.
  static constexpr std::size_t wide_name = 32;
  struct alignas(32) Cell {
    std::uint64_t word = 0;          // the delimiter and text of a short cell
    std::uint32_t at = 0, size = 0;  // in texts_
    std::uint32_t advance = 0;         // a short cell's bytes with its delimiter
    // Nonzero unless word holds the cell: a long cell, or (size 0) one not made yet.
    std::uint32_t not_short = 1;
  };
  // A column's field for one slot, in the order the row has its cells; a field the record
  // does not hold as it is has no cells and no name size, and is made each time.
  struct Step {
    Cell* cells = nullptr;     // a number's or code's entries in cells_, by its value; none for a name
    std::uint16_t offset = 0;  // of its byte (a name's first) in the club's record
    std::uint16_t name = 0;    // a name's field size
    std::uint16_t column = 0;
    std::uint8_t shift = 0, mask = 0xFF;  // its value in the byte: (byte >> shift) & mask
    bool wide = false;  // a name read wide_name bytes at a time: shorter, and the record has them
  };

  // The row written at rows_ + from; its size.
  std::size_t write_row(int slot, std::size_t from);
  // A cell made by the column's own text functions, kept in texts_ when keep is given: then
  // the cell of value, the field's bits in the record.
  std::string_view slow_cell(std::size_t c, int slot, Cell* keep, unsigned value = 0);
  // A name's bytes up to its end copied to at, their number returned; plain is left true
  // only when they are all plain_ (the number is then of no use when it is not).
  [[gnu::always_inline]] inline std::size_t copy_name(const Step& step, const char* field, char* at, bool& plain) const;
  const teamdata::club_info& club();  // the record of the club begun, decoded
  void start_club(int k, std::string_view prefix);
  // at, or where it went when rows_ grew to have them; inline, as each row asks.
  [[gnu::always_inline]] inline char* room(char* at, std::size_t bytes);
  [[gnu::noinline]] char* grow(std::size_t used, std::size_t bytes);
  // match of the row's bytes from this one on (0: the prefix too, prefix_size_: behind it),
  // the row written and compared whole.
  std::size_t match_from(int slot, std::string_view text, std::size_t from);

  ExportStyle style_;
  bool players_;
  bool crlf_;
  std::span<const Column> columns_;
  std::vector<Step> steps_;  // a slot's steps after another's (the clubs' rows: one slot)
  // Each column's most bytes without a room of its own: a name's field size, or the block copy
  // (or the longest kept cell) of a number or code.
  std::vector<std::size_t> widths_;
  // A column's entries, one for each value its field can hold, after another's, a cache line
  // apart more than their size so that the entries of one value in each column do not all
  // fall in one set of the cache.
  static constexpr std::size_t cells_apart = 64 / sizeof(Cell);
  std::vector<Cell> cells_;
  // Where the fields of a format's rows are and what their cells take, the same for every
  // CsvRows of it: found once.
  struct Layout;
  static const Layout& layout(bool players);
  std::string texts_;
  std::size_t row_bound_ = 2;     // a row's bytes behind its club's start: its cells, CR LF
  bool plain_[byte_values] = {};  // the name bytes written as they are
  bool marked_[byte_values] = {};  // the first bytes that make a name a text cell
  const unsigned char* record_ = nullptr;  // of the club begun
  std::vector<unsigned char> encoded_;       // the record of a club that no file holds
  teamdata::club_info club_{};
  bool decoded_ = false;                     // club_ holds record_
  teamdata::club_info holding_{};            // no values but the one a cell is made of
  std::uint16_t club_name_offset_ = 0, club_name_size_ = 0;  // in the record
  std::string club_start_;  // what the rows of the club begin with: the prefix, its number, its name
  std::size_t prefix_size_ = 0;
  std::string rows_, scratch_;
};

}  // namespace teams
