// The export holds every player of every club, and its JSON keeps each value's kind: numbers
// and codes without a label are numbers, labels and names are strings.
#include "teams/export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

#include "support/team_bytes.h"
#include "teams/columns.h"
#include "teams/csv.h"
#include "teams/diff.h"
#include "teams/import.h"
#include "teams_fixture.h"

namespace {

using teams::Format;
using test_support::club_at;
using test_support::player_at;
using test_support::player_size;

// The file with each club's players in reverse order: every player's fields differ from the
// source's, the clubs' stay.
teams::Team players_reversed(const teams::Team& source) {
  teams::Team reversed = source;
  const auto at = [](int k, int slot) { return static_cast<std::ptrdiff_t>(player_at(k, slot)); };
  for (int k = 0; k < source.records; ++k)
    for (int slot = 0; slot < teamdata::players_per_club; ++slot)
      std::copy_n(source.bytes.begin() + at(k, teamdata::players_per_club - 1 - slot), player_size,
                  reversed.bytes.begin() + at(k, slot));
  return reversed;
}

// The players the export holds, by its own count: CSV rows, or JSON entries of each club.
std::size_t exported_players(const std::string& exported, Format format, int records) {
  if (format == Format::csv_players)
    return static_cast<std::size_t>(std::count(exported.begin(), exported.end(), '\n')) - 1;  // less the header
  const nlohmann::json root = nlohmann::json::parse(exported);
  EXPECT_EQ(root["clubs"].size(), static_cast<std::size_t>(records));
  std::size_t players = 0;
  for (const nlohmann::json& club : root["clubs"]) {
    EXPECT_EQ(club["players"].size(), static_cast<std::size_t>(teamdata::players_per_club)) << club["club"];
    players += club["players"].size();
  }
  return players;
}

// A round trip into the source itself cannot tell a player left out from one exported as he
// is; an import into the reversed file must give every player of the source back.
TEST(Export, HoldsEveryPlayerOfEveryClub) {
  const teams::Team source = teams_test::loaded(teams_test::demo_dir() / "team.013");
  const teams::Team reversed = players_reversed(source);
  ASSERT_FALSE(teams::differences(source, reversed, true).empty());
  for (Format format : {Format::csv_players, Format::json}) {
    SCOPED_TRACE(format == Format::json ? "JSON" : "players CSV");
    const std::string exported = teams::export_team(source, format);
    EXPECT_EQ(exported_players(exported, format, source.records),
              static_cast<std::size_t>(source.records * teamdata::players_per_club));
    const teams::ImportResult result = teams::import_edits(reversed, exported, "edits", false);
    ASSERT_EQ(result.errors, std::vector<std::string>{});
    teams::Team imported = reversed;
    imported.bytes = result.bytes;
    EXPECT_EQ(teams::differences(source, imported, true), std::vector<std::string>{});
  }
}

TEST(Export, JsonWritesNumbersAndUnlabelledCodesAsNumbersAndLabelsAsStrings) {
  teams::Team team = teams_test::loaded(teams_test::demo_dir() / "team.013");
  team.bytes[club_at(0) + 24] = 40;   // a formation without a label
  team.bytes[player_at(0, 0)] = 200;  // a nationality without a label
  team.bytes[club_at(1) + 24] = 3;
  const nlohmann::json root = nlohmann::json::parse(teams::export_team(team, Format::json));
  const nlohmann::json& club = root["clubs"][0];
  EXPECT_EQ(club["formation"], 40);
  EXPECT_EQ(club["players"][0]["nationality"], 200);
  EXPECT_EQ(club["players"][0]["passing"], 8);
  EXPECT_EQ(club["players"][0]["name"], "J. SOLEAU");
  EXPECT_EQ(club["players"][1]["nationality"], "FRA");
  EXPECT_EQ(root["clubs"][1]["formation"], "5-3-2");
}

// The cells of a CSV row as they stand, quotes kept.
std::vector<std::string> cells_of(std::string_view row, char delimiter) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (char c : row) {
    if (c == '"') quoted = !quoted;
    if (c == delimiter && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// Names of every length, and with the bytes that make a cell other than the name as it
// stands (quoted, marked, other letters) anywhere in them.
std::vector<std::string> odd_names() {
  std::vector<std::string> names;
  for (std::size_t size : {1, 7, 8, 9, 15, 16, 17, 22, 23}) names.push_back(std::string(size, 'M'));
  for (std::size_t at : {0, 7, 8, 15, 16, 22})
    for (char odd : {'\x1F', '\x7F', '\x9A', '"', ',', ';', '\t', '~', '=', ' '}) {
      std::string name(std::min<std::size_t>(at + 1 + at % 3, 23), 'N');
      name[at] = odd;
      names.push_back(name);
    }
  for (const char* utf8 : {"N\xC3\x9CN", "N\xC3\xA9N"}) names.push_back(utf8);  // code page 437 letters whose bytes are UTF-8 too
  return names;
}

// Club first / 16 of the team, its names those of odd_names from first on: the club's, the
// coach's and each player's.
teamdata::club_info odd_club(const teams::Team& team, const std::vector<std::string>& names, std::size_t first) {
  const auto put = [](char* field, std::size_t size, const std::string& name) {
    std::memset(field, 0, size);
    std::memcpy(field, name.data(), std::min(name.size(), size));
  };
  teamdata::club_info club = teams::club_at(team, static_cast<int>(first / teamdata::players_per_club));
  put(club.naam, 16, names[first]);
  put(club.trainer, sizeof club.trainer, names[first + 1]);
  for (int slot = 0; slot < teamdata::players_per_club; ++slot)
    put(club.speler[slot].naam, sizeof club.speler[slot].naam, names[(first + static_cast<std::size_t>(slot)) % names.size()]);
  return club;
}

// A row is matched where a text begins with what the export writes for it, and nowhere else:
// each row as written, with any one byte changed, and with its names' bytes in place of their
// cells; with more text behind it and ending with it.
TEST(Export, ARowMatchesTheTextThatBeginsWithItAndNoOther) {
  const teams::Team team = teams_test::loaded(teams_test::demo_dir() / "team.013");
  const std::vector<std::string> names = odd_names();
  const std::string behind = "\r\n" + std::string(200, '7');
  for (const Format format : {Format::csv_players, Format::csv_clubs}) {
    for (const char delimiter : {',', ';'}) {
      teams::CsvRows rows(format, teams::ExportStyle{delimiter, false});
      for (std::size_t first = 0; first < names.size(); first += teamdata::players_per_club) {
        const int k = static_cast<int>(first / teamdata::players_per_club);
        const teamdata::club_info club = odd_club(team, names, first);
        const std::string prefix = "team.013" + std::string(1, delimiter);  // as the whole game's export has it
        rows.begin_club(club, k, prefix);
        for (int slot : format == Format::csv_players ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
                                                      : std::vector<int>{-1}) {
          const std::string written = std::string(rows.row(slot)).substr(prefix.size());
          std::vector<std::string> texts = {written};
          for (std::size_t i = 0; i + 2 < written.size(); ++i)
            for (const char other : {static_cast<char>(written[i] ^ 1), static_cast<char>(written[i] ^ 0x80), '"', delimiter}) {
              std::string changed = written;
              changed[i] = other;
              texts.push_back(changed);
            }
          // The names' bytes in place of their cells.
          std::vector<std::string> cells = cells_of(written.substr(0, written.size() - 2), delimiter);
          const std::size_t slot_at = static_cast<std::size_t>(std::max(slot, 0));
          if (format == Format::csv_players) {
            cells[1] = std::string(club.naam, strnlen(club.naam, sizeof club.naam));
            cells[4] = std::string(club.speler[slot_at].naam, strnlen(club.speler[slot_at].naam, sizeof club.speler[slot_at].naam));
          } else {
            cells[1] = std::string(club.naam, strnlen(club.naam, sizeof club.naam));
            cells[2] = std::string(club.trainer, strnlen(club.trainer, sizeof club.trainer));
          }
          std::string bytes;
          for (const std::string& cell : cells) bytes += (bytes.empty() ? "" : std::string(1, delimiter)) + cell;
          texts.push_back(bytes + "\r\n");
          for (const std::string& text : texts) {
            const std::size_t expected = text == written ? written.size() : 0;
            EXPECT_EQ(rows.match(slot, text), expected) << "slot " << slot << ": " << text;
            EXPECT_EQ(rows.match(slot, text + behind), expected) << "slot " << slot << ": " << text;
            EXPECT_EQ(rows.match_prefixed(slot, prefix + text + behind), expected == 0 ? 0 : prefix.size() + expected) << text;
          }
          // The same where the row's cells are seen for the first time.
          for (std::size_t i = 0; i <= written.size(); ++i) {
            teams::CsvRows fresh(format, teams::ExportStyle{delimiter, false});
            fresh.begin_club(club, k, prefix);
            std::string text = written;
            if (i < written.size()) text[i] ^= 1;
            EXPECT_EQ(fresh.match(slot, text + behind), text == written ? written.size() : 0) << "slot " << slot << ": " << text;
          }
          std::string other_file = prefix + written + behind;
          other_file[5] = '1';
          EXPECT_EQ(rows.match_prefixed(slot, other_file), 0u) << "slot " << slot;
        }
      }
    }
  }
}

// A club's rows are matched together where a text begins with all of them as the export
// writes them, and nowhere else: with any one byte changed, its last row left out, and
// each row's names' bytes in place of their cells; where its cells are seen for the first
// time, and where no text follows.
TEST(Export, AClubMatchesTheTextThatBeginsWithAllItsRowsAndNoOther) {
  const teams::Team team = teams_test::loaded(teams_test::demo_dir() / "team.013");
  const std::vector<std::string> names = odd_names();
  const std::string behind = "\r\n" + std::string(200, '7');
  for (const Format format : {Format::csv_players, Format::csv_clubs}) {
    const std::vector<int> slots = format == Format::csv_players
                                       ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
                                       : std::vector<int>{-1};
    for (const char delimiter : {',', ';'}) {
      teams::CsvRows rows(format, teams::ExportStyle{delimiter, false});
      for (std::size_t first = 0; first < names.size(); first += teamdata::players_per_club) {
        const int k = static_cast<int>(first / teamdata::players_per_club);
        const teamdata::club_info club = odd_club(team, names, first);
        const std::string prefix = "team.013" + std::string(1, delimiter);
        rows.begin_club(club, k, prefix);
        std::string whole, bytes;
        for (int slot : slots) {
          const std::string written(rows.row(slot));
          whole += written;
          std::vector<std::string> cells = cells_of(written.substr(0, written.size() - 2), delimiter);
          const std::size_t slot_at = static_cast<std::size_t>(std::max(slot, 0));
          cells[2] = std::string(club.naam, strnlen(club.naam, sizeof club.naam));
          if (format == Format::csv_players)
            cells[5] = std::string(club.speler[slot_at].naam, strnlen(club.speler[slot_at].naam, sizeof club.speler[slot_at].naam));
          else
            cells[3] = std::string(club.trainer, strnlen(club.trainer, sizeof club.trainer));
          std::string row;
          for (const std::string& cell : cells) row += (row.empty() ? "" : std::string(1, delimiter)) + cell;
          bytes += row + "\r\n";
        }
        std::vector<std::string> texts = {bytes, whole.substr(0, whole.rfind(prefix))};
        for (std::size_t i = 0; i < whole.size(); ++i)
          for (const char other : {static_cast<char>(whole[i] ^ 1), static_cast<char>(whole[i] ^ 0x80), delimiter}) {
            std::string changed = whole;
            changed[i] = other;
            texts.push_back(changed);
          }
        for (const std::string& text : texts) {
          const std::size_t expected = text == whole ? whole.size() : 0;
          EXPECT_EQ(rows.match_club(text + behind), expected) << text;
          EXPECT_EQ(rows.match_club(text), expected) << text;
        }
        EXPECT_EQ(rows.match_club(whole + behind), whole.size());
        EXPECT_EQ(rows.match_club(whole), whole.size());
        for (std::size_t i = 0; i <= whole.size(); i += 5) {
          teams::CsvRows fresh(format, teams::ExportStyle{delimiter, false});
          fresh.begin_club(club, k, prefix);
          std::string text = whole;
          if (i < whole.size()) text[i] ^= 1;
          EXPECT_EQ(fresh.match_club(text + behind), text == whole ? whole.size() : 0) << text;
        }
      }
    }
  }
}

// Each row as written is the row its columns' own texts make: the key cells, then each
// column's text (a name made a text cell), quoted where it needs it. The names hold every odd
// byte; the other fields step through their values, so that the fields that share a byte meet
// in many pairs. Each delimiter, with and without the prices' labels.
TEST(Export, EachRowIsItsColumnsTextsQuotedWhereTheyNeedIt) {
  const teams::Team team = teams_test::loaded(teams_test::demo_dir() / "team.013");
  const std::vector<std::string> names = odd_names();
  for (const Format format : {Format::csv_players, Format::csv_clubs}) {
    const bool players = format == Format::csv_players;
    const std::span<const teams::Column> columns = players ? teams::player_columns() : teams::club_columns();
    for (const char delimiter : {',', ';', '\t'}) {
      for (const bool labels : {false, true}) {
        teams::CsvRows rows(format, teams::ExportStyle{delimiter, labels});
        for (std::size_t first = 0; first < names.size(); first += teamdata::players_per_club) {
          const int k = static_cast<int>(first / teamdata::players_per_club);
          teamdata::club_info club = odd_club(team, names, first);
          for (int slot = players ? 0 : -1; slot < (players ? teamdata::players_per_club : 0); ++slot)
            for (std::size_t c = 0; c < columns.size(); ++c)
              if (columns[c].kind != teams::Kind::name) {
                const int values = columns[c].high - columns[c].low + 1;
                columns[c].set(club, slot, columns[c].low + static_cast<int>((first + 3 * c + 7 * static_cast<std::size_t>(slot + 1)) % static_cast<std::size_t>(values)));
              }
          const std::string prefix = "team.013" + std::string(1, delimiter);
          rows.begin_club(club, k, prefix);
          for (int slot = players ? 0 : -1; slot < (players ? teamdata::players_per_club : 0); ++slot) {
            std::vector<std::string> cells = {"team.013", std::to_string(k)};
            if (players) {
              cells.push_back(teams::csv::to_text_cell(teams::value_text(*teams::find_column(teams::Owner::club, "name"), club, -1)));
              cells.push_back(std::to_string(slot));
            }
            for (const teams::Column& column : columns) {
              const std::string text = teams::value_text(column, club, slot, labels);
              cells.push_back(column.kind == teams::Kind::name ? teams::csv::to_text_cell(text) : text);
            }
            EXPECT_EQ(rows.row(slot), teams::csv::row(cells, delimiter)) << "club " << k << " slot " << slot;
          }
        }
      }
    }
  }
}

}  // namespace
