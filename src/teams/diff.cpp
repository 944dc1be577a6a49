// The fields of the records the two files share are compared first, in the export's words;
// then every byte of the files is compared again, and a difference in bits that no field
// explains (unused bytes, the low position bits, bytes behind a zero byte, bytes behind the
// last record) is reported with its offset.
#include "teams/diff.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "teamdata/teamfile.h"
#include "teams/columns.h"

namespace teams {

namespace {

using teamdata::club_info;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string who(int k, const club_info& club, int slot) { return record_place(k, club, slot); }

std::string shown(const Column& column, const club_info& club, int slot) {
  const std::string text = value_text(column, club, slot);
  return column.kind == Kind::name ? quoted(text) : text;
}

std::string hex(unsigned char byte) {
  char out[8];
  std::snprintf(out, sizeof out, "0x%02X", byte);
  return out;
}

// Compares one field; marks the bits it explains in the record's mask.
void compare_field(const Column& column, int k, int slot, const club_info& a, const club_info& b,
                   std::vector<unsigned char>& explained, std::vector<std::string>& lines) {
  std::string before = shown(column, a, slot), after = shown(column, b, slot);
  const bool same_value = column.kind == Kind::name || column.get(a, slot) == column.get(b, slot);
  if (before == after && same_value) return;
  if (before == after) {  // one label of two codes
    before += " (" + std::to_string(column.get(a, slot)) + ")";
    after += " (" + std::to_string(column.get(b, slot)) + ")";
  }
  lines.push_back(who(k, a, slot) + ": " + std::string(column.name) + " " + before + " -> " + after);
  for (const FieldBits& bits : field_bits(column, slot))
    explained[teamdata::club_offset(k) + bits.offset] |= bits.mask;
}

// The bits of the shared records that differing fields explain.
std::vector<unsigned char> compare_records(const Team& a, const Team& b, int records, std::vector<std::string>& lines) {
  std::vector<unsigned char> explained(std::max(a.bytes.size(), b.bytes.size()), 0);
  for (int k = 0; k < records; ++k) {
    const club_info club_a = club_at(a, k), club_b = club_at(b, k);
    for (const Column& column : club_columns()) compare_field(column, k, -1, club_a, club_b, explained, lines);
    for (int slot = 0; slot < teamdata::players_per_club; ++slot)
      for (const Column& column : player_columns()) compare_field(column, k, slot, club_a, club_b, explained, lines);
  }
  return explained;
}

// Where an unexplained byte lies: which name field it stands behind the zero byte of, or none.
std::string behind_name(const Team& a, int records, std::size_t offset) {
  if (offset < teamdata::header_size) return "";
  const std::size_t in_file = offset - teamdata::header_size;
  const int k = static_cast<int>(in_file / teamdata::club_record_size);
  if (k >= records) return "";
  const club_info club = club_at(a, k);
  for (int slot = -1; slot < teamdata::players_per_club; ++slot) {
    for (const Column& column : slot < 0 ? club_columns() : player_columns()) {
      if (column.kind != Kind::name) continue;
      for (const FieldBits& bits : field_bits(column, slot))
        if (teamdata::club_offset(k) + bits.offset == offset)
          return who(k, club, slot) + ": bytes behind the " + std::string(column.name) + "'s zero byte differ";
    }
  }
  return "";
}

// The bits of each byte of a club record that some field holds.
const std::array<unsigned char, teamdata::club_record_size>& used_bits() {
  static const auto used = [] {
    std::array<unsigned char, teamdata::club_record_size> bits{};
    for (const Column& column : club_columns())
      for (const FieldBits& b : field_bits(column, -1)) bits[b.offset] |= b.mask;
    for (int slot = 0; slot < teamdata::players_per_club; ++slot)
      for (const Column& column : player_columns())
        for (const FieldBits& b : field_bits(column, slot)) bits[b.offset] |= b.mask;
    return bits;
  }();
  return used;
}

const char* unused_kind(std::size_t offset, int records) {
  if (offset >= teamdata::club_offset(records)) return " (behind the last club record): ";
  if (offset < teamdata::header_size) return " (not used by the records): ";
  const bool partly = used_bits()[(offset - teamdata::header_size) % teamdata::club_record_size] != 0;
  return partly ? " (bits the records do not hold): " : " (not used by the records): ";
}

void compare_bytes(const Team& a, const Team& b, int records, const std::vector<unsigned char>& explained,
                   std::vector<std::string>& lines) {
  const std::size_t common = std::min(a.bytes.size(), b.bytes.size());
  std::string last_name_line;
  for (std::size_t i = 0; i < common; ++i) {
    if (((a.bytes[i] ^ b.bytes[i]) & ~explained[i]) == 0) continue;
    const std::string name_line = behind_name(a, records, i);
    if (!name_line.empty()) {
      if (name_line != last_name_line) lines.push_back(name_line + " (offset " + std::to_string(i) + ")");
      last_name_line = name_line;
      continue;
    }
    lines.push_back("byte " + std::to_string(i) + unused_kind(i, records) + hex(a.bytes[i]) + " -> " + hex(b.bytes[i]));
  }
}

}  // namespace

std::string record_place(int k, const club_info& club, int slot) {
  std::string out = "club " + std::to_string(k) + " " + quoted(name_text(club.naam));
  if (slot >= 0) out += " player " + std::to_string(slot) + " " + quoted(name_text(club.speler[slot].naam));
  return out;
}

std::vector<std::string> differences(const Team& a, const Team& b) { return differences(a, b, false); }

std::vector<std::string> differences(const Team& a, const Team& b, bool fields_only) {
  std::vector<std::string> lines;
  if (a.bytes.size() != b.bytes.size())
    lines.push_back("length " + std::to_string(a.bytes.size()) + " -> " + std::to_string(b.bytes.size()) + " bytes");
  if (a.records != b.records)
    lines.push_back("club count " + std::to_string(a.records) + " -> " + std::to_string(b.records));
  const int records = std::min(a.records, b.records);
  std::vector<unsigned char> explained = compare_records(a, b, records, lines);
  if (a.records != b.records) explained[1] = 0xFF;  // the count byte, reported above
  if (!fields_only) compare_bytes(a, b, records, explained, lines);
  return lines;
}

}  // namespace teams
