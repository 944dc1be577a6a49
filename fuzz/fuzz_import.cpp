// Fuzz target: pitchora-teams' import of CSV and JSON edits onto a few team files: two-club
// excerpts of the demo files, an excerpt with bytes behind its records, the whole England
// file, and copies of the excerpts with odd bytes patched into their records (values outside
// every range, position bits the records drop, names without a zero byte or beginning like
// a spreadsheet formula).
//
// Input: byte 0 chooses the team file, bit 0 of byte 1 asks for --reprice, the rest are the
// edits. Properties, each aborting with its reason when broken (and no exception escapes):
//   - a successful import keeps the file's length;
//   - without --reprice no bit changes outside the fields of the columns the edits name
//     (a CSV's header, a JSON's keys), in any club or slot;
//   - the same edits applied again to the result change nothing;
//   - the result exported in each format (players CSV, clubs CSV, JSON), also with a
//     semicolon or a tab, prices as labels, in UTF-16 or behind a UTF-8 byte order mark,
//     imports back onto itself byte for byte, the import finding delimiter and encoding.
//
// Sections: [team files] [columns named] [one run]
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support.h"
#include "teamdata/teamfile.h"
#include "teams/columns.h"
#include "teams/csv.h"
#include "teams/dialect.h"
#include "teams/export.h"
#include "teams/import.h"
#include "teams/team.h"

namespace {

namespace fs = std::filesystem;
using fuzz_support::broken;
using fuzz_support::Bytes;
using fuzz_support::first_difference;

// ---------------------------------------------------------------- [team files]

// A seed of fuzz_teamfile: one set-up byte, then the file.
Bytes seed_file(const char* seed) {
  Bytes bytes = fuzz_support::read_bytes(fs::path(PITCHORA_FUZZ_SOURCE) / "corpus/fuzz_teamfile" / seed);
  bytes.erase(bytes.begin());
  return bytes;
}

void put_name(Bytes& bytes, std::size_t offset, std::string_view text) {
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  bytes[offset + text.size()] = 0;
}

// Odd bytes in every record: each player gets others, so that all kinds are met.
Bytes patched(Bytes bytes) {
  for (int k = 0; k < bytes[1]; ++k) {
    const std::size_t club = teamdata::club_offset(k);
    bytes[club + 24] = 12;    // formation beyond the labels
    bytes[club + 25] = 9;     // division beyond the labels
    bytes[club + 35] = 0xFF;  // away socks -1
    put_name(bytes, club + 5, k == 0 ? "=SUM(A1)" : "'QUOTED");
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(club + 36), 23, 'C');  // coach without a zero byte
    for (int p = 0; p < teamdata::players_per_club; ++p) {
      unsigned char* player = bytes.data() + club + 76 + teamdata::player_record_size * p;
      switch (p % 4) {
        case 0: player[0] = 0xFF, player[26] |= 0x1F; break;  // nationality 255, skin 3, low bits
        case 1: player[28] = 0x7F, player[2] = 0xC8; break;   // passing above 15, number -56
        case 2: player[32] = 60, player[26] &= 0x1F; break;   // a goalkeeper priced 60
        default: player[3 + 4] = 0, player[3 + 9] = '@'; break;  // bytes behind the zero byte
      }
    }
  }
  return bytes;
}

std::vector<teams::Team> make_team_files() {
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"team.000", seed_file("two_clubs")},
      {"team.013", seed_file("capitals_two_clubs_old_save")},
      {"team.000", seed_file("two_clubs_bytes_behind")},
      {"team.008", seed_file("england_second_half")},
      {"team.000", patched(seed_file("two_clubs"))},
      {"team.013", patched(seed_file("capitals_two_clubs_old_save"))},
  };
  std::vector<teams::Team> teams_;
  for (std::size_t i = 0; i < files.size(); ++i) {
    fs::create_directory(std::to_string(i));
    const std::string path = std::to_string(i) + "/" + files[i].first;
    fuzz_support::write_bytes(path, files[i].second);
    teams::LoadedTeam loaded = teams::load_team(path);
    if (!loaded.error.empty()) broken("team file " + path + " does not load: " + loaded.error);
    teams_.push_back(std::move(loaded.team));
  }
  return teams_;
}

// ---------------------------------------------------------------- [columns named]

void add_keys(const nlohmann::json& value, std::set<std::string>& names) {
  if (value.is_array())
    for (const nlohmann::json& item : value) add_keys(item, names);
  if (!value.is_object()) return;
  for (const auto& [key, item] : value.items()) {
    names.insert(key);
    add_keys(item, names);
  }
}

// A header cell as the import matches it: blanks around and the case of letters left out.
std::string header_name(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string name(text);
  for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return name;
}

// Every name the edits use for a column: the CSV header's fields split at each delimiter
// the import might have found, every key of the JSON; read as the import decodes them.
std::set<std::string> columns_named(std::string_view bytes) {
  std::set<std::string> names;
  const std::string edits = teams::dialect::to_utf8(bytes, std::nullopt).text;
  const std::size_t first = edits.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && edits[first] == '{') {
    add_keys(nlohmann::json::parse(edits), names);
    return names;
  }
  for (const char delimiter : {',', ';', '\t'}) {
    const teams::csv::Table table = teams::csv::read(edits, delimiter, 1'000'000);
    if (!table.rows.empty())
      for (const teams::csv::Field& field : table.rows.front()) names.insert(header_name(field.text));
  }
  return names;
}

// The bits the named columns hold, over the whole file.
Bytes allowed_bits(const teams::Team& team, const std::set<std::string>& names) {
  Bytes mask(team.bytes.size(), 0);
  for (int k = 0; k < team.records; ++k) {
    for (int slot = -1; slot < teamdata::players_per_club; ++slot) {
      for (const teams::Column& column : slot < 0 ? teams::club_columns() : teams::player_columns()) {
        if (names.count(std::string(column.name)) == 0) continue;
        for (const teams::FieldBits& bits : teams::field_bits(column, slot))
          mask[teamdata::club_offset(k) + bits.offset] |= bits.mask;
      }
    }
  }
  return mask;
}

// ---------------------------------------------------------------- [one run]

teams::Team with_bytes(const teams::Team& team, const Bytes& bytes) {
  teams::Team edited = team;
  edited.bytes = bytes;
  return edited;
}

// An export as the command writes it with some of its options: a delimiter, prices as
// labels, an encoding with its byte order mark.
struct ExportForm {
  teams::ExportStyle style;
  teams::dialect::Encoding encoding = teams::dialect::Encoding::utf8;
  bool bom = false;
};

const ExportForm export_forms[] = {
    {},
    {{';', true}, teams::dialect::Encoding::utf16, false},
    {{'\t', false}, teams::dialect::Encoding::utf8, true},
};

void check_round_trips(const teams::Team& team) {
  for (teams::Format format : {teams::Format::csv_players, teams::Format::csv_clubs, teams::Format::json}) {
    for (const ExportForm& form : export_forms) {
      const teams::dialect::Encoded exported =
          teams::dialect::from_utf8(teams::export_team(team, format, form.style), form.encoding, form.bom);
      if (!exported.error.empty()) broken("an export cannot be encoded: " + exported.error);
      const teams::ImportResult back = teams::import_edits(team, exported.bytes, "export", teams::EditRules{});
      if (!back.errors.empty()) broken("an export does not import back: " + back.errors.front());
      if (back.bytes != team.bytes)
        broken("an export imported back changes the file: " + first_difference(back.bytes, team.bytes));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<teams::Team> team_files = make_team_files();
  if (size < 2) return 0;
  const teams::Team& team = team_files[data[0] % team_files.size()];
  const bool reprice = (data[1] & 1) != 0;
  const std::string_view edits(reinterpret_cast<const char*>(data + 2), size - 2);

  const teams::ImportResult result = teams::import_edits(team, edits, "edits", reprice);
  if (!result.errors.empty()) {
    if (!result.bytes.empty()) broken("an import with faults gives a file");
    return 0;
  }
  if (result.bytes.size() != team.bytes.size())
    broken("an import changes the file's length: " + first_difference(result.bytes, team.bytes));
  if (!reprice) {
    const Bytes mask = allowed_bits(team, columns_named(edits));
    for (std::size_t i = 0; i < mask.size(); ++i)
      if (((result.bytes[i] ^ team.bytes[i]) & ~mask[i]) != 0)
        broken("an import changes bits no named column holds, at offset " + std::to_string(i));
  }
  const teams::Team edited = with_bytes(team, result.bytes);
  const teams::ImportResult again = teams::import_edits(edited, edits, "edits", reprice);
  if (!again.errors.empty()) broken("the same edits again are refused: " + again.errors.front());
  if (again.bytes != result.bytes) broken("the same edits again change the file: " + first_difference(again.bytes, result.bytes));
  check_round_trips(edited);
  return 0;
}
