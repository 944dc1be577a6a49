#include "teams/export.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "teamdata/teamfile.h"
#include "teams/columns.h"
#include "teams/csv.h"

namespace teams {

namespace {

using nlohmann::ordered_json;

std::vector<std::string> names_of(std::span<const Column> columns) {
  std::vector<std::string> names;
  for (const Column& column : columns) names.emplace_back(column.name);
  return names;
}

void append_number(std::string& out, int value) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A value appended as a CSV cell: a name kept from being read as a formula, quoted where
// it needs it.
void append_cell(std::string& out, const Column& column, const teamdata::club_info& club, int slot, bool price_labels,
                 char delimiter) {
  const std::size_t start = out.size();
  append_value_text(out, column, club, slot, price_labels);
  if (column.kind == Kind::name) csv::mark_text_cell(out, start);
  csv::quote_field(out, start, delimiter);
}

// A value as JSON: numbers stay numbers, labels and names are strings.
ordered_json json_value(const Column& column, const teamdata::club_info& club, int slot, bool price_labels) {
  std::string text = value_text(column, club, slot, price_labels);
  if (column.kind == Kind::number && text == std::to_string(column.get(club, slot))) return column.get(club, slot);
  if (column.kind == Kind::number) return text;
  if (column.kind == Kind::code && text == std::to_string(column.get(club, slot))) return column.get(club, slot);
  return text;
}

std::string team_json(const Team& team, bool price_labels) {
  ordered_json clubs = ordered_json::array();
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    ordered_json entry = {{"club", k}};
    for (const Column& column : club_columns()) entry[std::string(column.name)] = json_value(column, club, -1, false);
    ordered_json players = ordered_json::array();
    for (int slot = 0; slot < teamdata::players_per_club; ++slot) {
      ordered_json player = {{"slot", slot}};
      for (const Column& column : player_columns()) player[std::string(column.name)] = json_value(column, club, slot, price_labels);
      players.push_back(std::move(player));
    }
    entry["players"] = std::move(players);
    clubs.push_back(std::move(entry));
  }
  const ordered_json root = {{"file", base_name(team.path)}, {"clubs", std::move(clubs)}};
  return root.dump(2) + "\n";
}

}  // namespace

std::span<const std::string_view> key_columns(Format format) {
  static constexpr std::string_view players[] = {"club", "club_name", "slot"};
  return format == Format::csv_players ? std::span(players) : std::span(players, 1);
}

std::vector<std::string> csv_header(Format format) {
  std::vector<std::string> header(key_columns(format).begin(), key_columns(format).end());
  for (const std::string& name : names_of(format == Format::csv_players ? player_columns() : club_columns()))
    header.push_back(name);
  return header;
}

std::string export_team(const Team& team, Format format) { return export_team(team, format, ExportStyle{}); }

std::string export_team(const Team& team, Format format, const ExportStyle& style) {
  if (format == Format::json) return team_json(team, style.price_labels);
  std::string out = csv::row(csv_header(format), style.delimiter);
  CsvRows(format, style).append(team, "", out);
  return out;
}

struct CsvRows::Layout {
  std::vector<Step> steps;       // with no cells: has_cells tells the steps that take theirs
  std::vector<char> has_cells;
  std::vector<std::size_t> first_cell;  // of each column's entries in cells_
  std::size_t cells = 0;
  std::size_t row_bound = 2;
  std::uint16_t club_name_offset = 0, club_name_size = 0;

  // Run once for each format: made for size, which leaves the rows' own code as it was.
  [[gnu::cold]] explicit Layout(bool players) {
    const std::span<const Column> columns = players ? player_columns() : club_columns();
    // Each field's place in the club's record: the field table reaches a field of a decoded
    // record through its own functions, and the codec knows where it was decoded from.
    teamdata::club_info probe{};
    std::vector<std::size_t> values(columns.size(), 0);  // each column's entries
    const int slots = players ? teamdata::players_per_club : 1;
    for (int slot = 0; slot < slots; ++slot) {
      const int at = players ? slot : -1;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        const std::span<char> name = column.kind == Kind::name ? column.field(probe, at) : std::span<char>{};
        const std::optional<teamdata::RecordPlace> place =
            teamdata::record_place(probe, column.kind == Kind::name ? static_cast<const void*>(name.data()) : &column.source->byte(probe, at));
        Step step;
        step.column = static_cast<std::uint16_t>(c);
        if (place) {
          step.offset = static_cast<std::uint16_t>(place->offset);
          step.shift = static_cast<std::uint8_t>(place->shift);
          step.mask = static_cast<std::uint8_t>(place->mask);
          if (column.kind == Kind::name) {
            step.name = static_cast<std::uint16_t>(name.size());
            step.wide = name.size() < wide_name && place->offset + wide_name <= teamdata::club_record_size;
          } else {
            values[c] = std::max<std::size_t>(values[c], std::size_t{step.mask} + 1);
          }
        }
        steps.push_back(step);
        has_cells.push_back(place && column.kind != Kind::name);
        if (slot == 0) row_bound += 1 + (column.kind == Kind::name ? step.name : copy_block);
      }
    }
    for (const std::size_t count : values) {
      first_cell.push_back(cells);
      cells += count == 0 ? 0 : count + cells_apart;
    }
    if (players) {
      const std::span<char> name = find_column(Owner::club, "name")->field(probe, -1);
      const std::optional<teamdata::RecordPlace> place = teamdata::record_place(probe, name.data());
      club_name_offset = static_cast<std::uint16_t>(place ? place->offset : 0);
      club_name_size = static_cast<std::uint16_t>(place ? name.size() : 0);  // 0: made by its text functions
    }
  }
};

const CsvRows::Layout& CsvRows::layout(bool players) {
  if (players) {
    static const Layout player_rows(true);
    return player_rows;
  }
  static const Layout club_rows(false);
  return club_rows;
}

CsvRows::CsvRows(Format format, const ExportStyle& style, bool crlf)
    : style_(style), players_(format == Format::csv_players), crlf_(crlf), columns_(players_ ? player_columns() : club_columns()),
      widths_(columns_.size(), copy_block) {
  const Layout& rows = layout(players_);
  cells_.resize(rows.cells);
  steps_ = rows.steps;
  for (std::size_t i = 0; i < steps_.size(); ++i)
    if (rows.has_cells[i]) steps_[i].cells = cells_.data() + rows.first_cell[steps_[i].column];
  row_bound_ = rows.row_bound;
  club_name_offset_ = rows.club_name_offset;
  club_name_size_ = rows.club_name_size;
  // A name of printable ASCII (code page 437 shows it as itself) needs no quotes when it
  // holds no quote and no delimiter, and no mark when it does not begin like a formula.
  for (std::size_t b = 0x20; b < 0x7F; ++b) plain_[b] = static_cast<char>(b) != '"' && static_cast<char>(b) != style_.delimiter;
  for (const char first : csv::text_mark_starts) marked_[static_cast<unsigned char>(first)] = true;
}

const teamdata::club_info& CsvRows::club() {
  if (!decoded_) {
    club_ = {};
    teamdata::decode_club(record_, club_);
    decoded_ = true;
  }
  return club_;
}

std::string_view CsvRows::slow_cell(std::size_t c, int slot, Cell* keep, unsigned value) {
  scratch_.clear();
  if (keep == nullptr) {
    append_cell(scratch_, columns_[c], club(), slot, style_.price_labels, style_.delimiter);
    return scratch_;
  }
  // A kept cell is its value's alone: it is made from a club that holds that value in the
  // field (decoded as the codec decodes its bits) and nothing else, with no decoding of the
  // club begun.
  unsigned char& field = columns_[c].source->byte(holding_, slot);
  field = static_cast<unsigned char>(value);
  append_cell(scratch_, columns_[c], holding_, slot, style_.price_labels, style_.delimiter);
  field = 0;
  *keep = Cell{};
  keep->at = static_cast<std::uint32_t>(texts_.size());
  keep->size = static_cast<std::uint32_t>(scratch_.size());
  if (keep->size <= word_text) {
    char bytes[sizeof(std::uint64_t)] = {style_.delimiter};
    std::memcpy(bytes + 1, scratch_.data(), keep->size);
    std::memcpy(&keep->word, bytes, sizeof bytes);
    keep->advance = keep->size + 1;
    keep->not_short = 0;
  }
  texts_ += scratch_;
  texts_.append(copy_block, '\0');  // room for the block copy
  if (keep->size > widths_[c]) {
    row_bound_ += keep->size - widths_[c];
    widths_[c] = keep->size;
  }
  return {texts_.data() + keep->at, keep->size};
}

char* CsvRows::room(char* at, std::size_t bytes) {
  const std::size_t used = static_cast<std::size_t>(at - rows_.data());
  if (rows_.size() - used < bytes) [[unlikely]] return grow(used, bytes);
  return at;
}

char* CsvRows::grow(std::size_t used, std::size_t bytes) {
  rows_.resize(std::max(rows_.size() * 2, used + bytes));
  return rows_.data() + used;
}

void CsvRows::append(const Team& team, std::string_view prefix, std::string& out) {
  // Room for a chunk at once; the rows of one club, which is all an import compares at
  // once, take only what they grow to.
  if (rows_.size() < chunk) rows_.resize(chunk);
  std::size_t used = 0;
  for (int k = 0; k < team.records; ++k) {
    begin_club(team, k, prefix);
    for (int slot = players_ ? 0 : -1; slot < (players_ ? teamdata::players_per_club : 0); ++slot) {
      used += write_row(slot, used);
      // Rows are gathered in rows_ and appended a chunk at a time.
      if (used >= chunk / 2) {
        out.append(rows_.data(), used);
        used = 0;
      }
    }
  }
  out.append(rows_.data(), used);
  record_ = nullptr;
}

void CsvRows::begin_club(const Team& team, int k, std::string_view prefix) {
  record_ = team.bytes.data() + teamdata::club_offset(k);
  decoded_ = false;
  start_club(k, prefix);
}

void CsvRows::begin_club(const teamdata::club_info& club, int k, std::string_view prefix) {
  encoded_.assign(teamdata::club_record_size, 0);
  teamdata::encode_club(club, encoded_.data());
  record_ = encoded_.data();
  club_ = club;
  decoded_ = true;
  start_club(k, prefix);
}

void CsvRows::start_club(int k, std::string_view prefix) {
  club_start_.assign(prefix);
  prefix_size_ = prefix.size();
  append_number(club_start_, k);
  if (!players_) return;
  club_start_ += style_.delimiter;
  // The club's name as write_row writes a player's.
  const char* name = reinterpret_cast<const char*>(record_) + club_name_offset_;
  bool plain = club_name_size_ != 0 && !marked_[static_cast<unsigned char>(name[0])];
  std::size_t n = 0;
  for (; n < club_name_size_ && name[n] != '\0'; ++n) plain &= plain_[static_cast<unsigned char>(name[n])];
  if (plain) club_start_.append(name, n);
  else append_cell(club_start_, *find_column(Owner::club, "name"), club(), -1, false, style_.delimiter);
  club_start_ += style_.delimiter;
}

std::string_view CsvRows::row(int slot) {
  const std::size_t size = write_row(slot, 0);  // first: the row may move rows_
  return {rows_.data(), size};
}

std::size_t CsvRows::match_club(std::string_view text) {
  std::size_t used = 0;
  for (int slot = players_ ? 0 : -1; slot < (players_ ? teamdata::players_per_club : 0); ++slot) used += write_row(slot, used);
  if (text.size() < used) return 0;
  return std::memcmp(text.data(), rows_.data(), used) == 0 ? used : 0;
}

std::size_t CsvRows::match(int slot, std::string_view text) { return match_from(slot, text, prefix_size_); }

std::size_t CsvRows::match_prefixed(int slot, std::string_view text) { return match_from(slot, text, 0); }

std::size_t CsvRows::match_from(int slot, std::string_view text, std::size_t from) {
  const std::string_view written = row(slot).substr(from);
  return text.starts_with(written) && written.find('\n') + 1 == written.size() ? written.size() : 0;
}

namespace {

// Whether the first size bytes (at most 16) of a and b are the same, 16 bytes being there to
// read at both: two words each, the bytes behind size masked off.
bool same_block(const char* a, const char* b, std::size_t size) {
  static constexpr auto masks = [] {
    std::array<std::array<unsigned char, 16>, 17> bytes{};
    for (std::size_t n = 0; n <= 16; ++n)
      for (std::size_t i = 0; i < n; ++i) bytes[n][i] = 0xFF;
    return bytes;
  }();
  std::uint64_t a0, a1, b0, b1, m0, m1;
  std::memcpy(&a0, a, 8);
  std::memcpy(&a1, a + 8, 8);
  std::memcpy(&b0, b, 8);
  std::memcpy(&b1, b + 8, 8);
  std::memcpy(&m0, masks[size].data(), 8);
  std::memcpy(&m1, masks[size].data() + 8, 8);
  return (((a0 ^ b0) & m0) | ((a1 ^ b1) & m1)) == 0;
}

// Sixteen bytes at a time, as GCC and Clang give them for every processor (as words where
// it has no vector instructions).
using Block = signed char __attribute__((vector_size(16)));

// A bit for each byte of a comparison's result (0 or 0xFF), from the first byte on.
template <typename Mask>
std::uint32_t bits_of(Mask mask) {
  static_assert(sizeof mask == 16);
  std::uint64_t words[2];
  std::memcpy(words, &mask, sizeof words);
  const auto byte_bits = [](std::uint64_t word) {
    return static_cast<std::uint32_t>(((word & 0x8080808080808080ULL) * 0x0002040810204081ULL) >> 56);
  };
  return byte_bits(words[0]) | byte_bits(words[1]) << 8;
}

// A name field of at most 31 bytes looked at and copied 32 bytes at a time: whether its
// text (up to its first zero byte) is plain, every byte printable ASCII and neither a quote
// nor the delimiter, and then its length. 32 bytes must be there to read at field and to
// write at out.
bool wide_copy_name(const char* field, std::size_t size, char delimiter, char* out, std::size_t& length) {
  std::memcpy(out, field, 2 * sizeof(Block));
  // As signed bytes, printable ASCII is 0x20..0x7E; the bytes from 0x80 on are below it. The
  // zero byte that ends the text is not plain either: the text is plain when the first byte
  // that is not ends it.
  const signed char split = static_cast<signed char>(delimiter);
  const auto odd_bits = [split](Block bytes) {
    return bits_of((bytes < 0x20) | (bytes > 0x7E) | (bytes == '"') | (bytes == split));
  };
  // Most names end within their first block.
  Block bytes;
  std::memcpy(&bytes, field, sizeof bytes);
  std::uint32_t odd = odd_bits(bytes);
  if (odd == 0) [[unlikely]] {
    std::memcpy(&bytes, field + sizeof bytes, sizeof bytes);
    odd = odd_bits(bytes) << 16;
  }
  length = static_cast<std::size_t>(std::countr_zero(odd | 1u << size));
  return length == size || field[length] == '\0';
}

}  // namespace

bool same_bytes(const char* a, const char* b, std::size_t size) {
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16)
    if (!same_block(a + at, b + at, 16)) return false;
  return same_block(a + at, b + at, size - at);
}

std::size_t CsvRows::copy_name(const Step& step, const char* field, char* at, bool& plain) const {
  if (step.wide) {
    std::size_t n = 0;
    plain &= wide_copy_name(field, step.name, style_.delimiter, at, n);
    return n;
  }
  std::size_t n = 0;
  for (; n < step.name && field[n] != '\0'; ++n) {
    at[n] = field[n];
    plain &= plain_[static_cast<unsigned char>(field[n])];
  }
  return n;
}

std::size_t CsvRows::write_row(int slot, std::size_t from) {
  const char delimiter = style_.delimiter;
  const char* record = reinterpret_cast<const char*>(record_);
  const std::size_t s = slot < 0 ? 0 : static_cast<std::size_t>(slot);
  // Room once for the row as the kept cells and plain names make it; a cell made on the
  // way makes room of its own. The tables are held here, as the row's bytes could be any.
  char* at = room(rows_.data() + from, club_start_.size() + 2 + row_bound_ + wide_name);
  const std::size_t columns = columns_.size();
  const Step* step = steps_.data() + s * columns;
  const Step* const end = step + columns;
  const char* texts = texts_.data();
  std::memcpy(at, club_start_.data(), club_start_.size());
  at += club_start_.size();
  if (players_) at = std::to_chars(at, at + 2, slot).ptr;
  for (; step != end; ++step) {
    const char* field = record + step->offset;
    if (step->cells != nullptr) {
      const unsigned value = (static_cast<unsigned char>(*field) >> step->shift) & step->mask;
      Cell* const entry = &step->cells[value];
      // Read before the row's bytes are written, which the compiler must take as any memory.
      const std::uint64_t word = entry->word;
      const std::uint32_t advance = entry->advance;
      if (entry->not_short == 0) [[likely]] {  // delimiter and text in one word
        std::memcpy(at, &word, sizeof word);
        at += advance;
        continue;
      }
      Cell cell = *entry;
      if (cell.size == 0) [[unlikely]] {
        slow_cell(step->column, slot, entry, static_cast<unsigned>(entry - step->cells));
        cell = *entry;
        texts = texts_.data();
        at = room(at, row_bound_);
      }
      *at++ = delimiter;
      if (cell.size <= copy_block) std::memcpy(at, texts + cell.at, copy_block);  // a fixed size: no call
      else std::memcpy(at, texts + cell.at, cell.size);
      at += cell.size;
      continue;
    }
    // A name, copied while it is looked at; made by the column's text functions unless plain
    // (and so is a field the record does not hold as it is, which has no size).
    *at++ = delimiter;
    bool plain = step->name != 0 && !marked_[static_cast<unsigned char>(field[0])];
    const std::size_t n = copy_name(*step, field, at, plain);
    if (plain) [[likely]] {
      at += n;
      continue;
    }
    const std::string_view text = slow_cell(step->column, slot, nullptr);
    at = room(at, text.size() + row_bound_);
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  at[0] = crlf_ ? '\r' : '\n';
  at[1] = '\n';
  at += crlf_ ? 2 : 1;
  return static_cast<std::size_t>(at - rows_.data()) - from;
}

}  // namespace teams
