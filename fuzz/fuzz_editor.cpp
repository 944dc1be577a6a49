// Fuzz target: the whole editor, headless, from the intro to the exit, on a fuzzed team file
// and a fuzzed key stream.
//
// Input (Input below): byte 0 chooses the file's name and how the menu reaches it; bytes 1-2
// give the file's length and bytes 3-4 how many of the following bytes spell it (both low
// byte first); the rest are keys, at most max_keys of them. A file spelt shorter than its
// length goes on with its records repeated, so a short input makes a full England file.
// The script is a key for the intro, the menu's way to the file, the fuzzed keys, and a way
// out that from any screen leaves the country, saves with y and ends the program.
//
// Properties, each aborting with its reason when broken:
//   - the run ends within its keys (a bounded script; libFuzzer's -timeout catches a loop
//     that reads none), and when the editor ends by itself its exit code is 0;
//   - afterwards the directory holds the loaded file, byte for byte as it was unless it is
//     the save name itself, the save name's file and .bak files (not looked at), nothing else;
//   - the saved file differs from the loaded bytes only where keys can change a record, as
//     the reader sees both files: it is as long as a save writes, its header and the
//     records no load reaches are the loaded ones; each record a load reaches is the loaded
//     one copied (England: the half not loaded), or the reader's view of the saved record
//     written over the loaded record gives the saved record again (every byte the reader
//     does not take is the loaded one, the low bits of the position bytes 0); the division
//     is the loaded one, and each name is the loaded one, a name of its kind (club, coach,
//     player) from a record a load reaches (moved by a swap, or by a paste within the
//     country or from an earlier one of the run: names that were loaded), or a typed name:
//     the characters an entry accepts, ended within its limit.
//
// Sections: [input] [the saved file] [one run]
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/console.h"
#include "shell/flow.h"
#include "support.h"
#include "teamdata/records.h"
#include "teamdata/teamfile.h"

namespace {

using fuzz_support::broken;
using fuzz_support::Bytes;
using fuzz_support::check;
using fuzz_support::Listing;
using platform::ScriptKey;

constexpr std::size_t max_keys = 1000;

// ------------------------------------------------------------------------------ [input]

// The file, and the menu keys that open it from the first entry.
struct Setup {
  const char* name;    // on disk
  const char* target;  // what a save writes
  bool england;
  const char* menu_keys;
};

constexpr Setup setups[] = {
    {"team.000", "team.x00", false, "<Enter>"},
    {"team.008", "team.x08", true, "<Down*8> <Enter> <Enter>"},
    {"team.008", "team.x08", true, "<Down*8> <Enter> <Down> <Enter>"},
    // A saved file typed in the name slot and loaded again is saved over itself.
    {"team.x00", "team.x00", false, "<Right*2> <Down*6> <Enter> TEAM.X00 <Enter>"},
};

// Enter ends a name entry, the text sheet, the cheat mode and the England choice; the
// Escapes leave a name entry, the team screen and the club list; y answers the save
// question, Enter its "< Press any key >", and the last Escape ends the program in the
// menu. Three times, for a menu that opens the file again.
constexpr const char* way_out =
    "<Enter> <Esc*3> y <Enter> <Esc>  <Enter> <Esc*3> y <Enter> <Esc>  <Enter> <Esc*3> y <Enter> <Esc>";

struct Input {
  const Setup* setup = nullptr;
  Bytes file;
  std::vector<ScriptKey> keys;
};

std::size_t two_bytes(const uint8_t* at) { return at[0] | static_cast<std::size_t>(at[1]) << 8; }

// The spelt bytes, then its records (the bytes behind the header) again and again.
Bytes file_of(const uint8_t* spelt, std::size_t spelt_size, std::size_t length) {
  Bytes file(spelt, spelt + std::min(spelt_size, length));
  const std::size_t header = std::min(file.size(), teamdata::header_size);
  const std::size_t record_bytes = file.size() - header;
  if (record_bytes == 0) file.resize(length);
  file.reserve(length);
  while (file.size() < length) {
    const std::size_t more = std::min(record_bytes, length - file.size());
    file.insert(file.end(), spelt + header, spelt + header + more);
  }
  return file;
}

std::vector<ScriptKey> script_of(const Setup& setup, const uint8_t* keys, std::size_t count) {
  std::vector<ScriptKey> script = platform::parse_key_script(std::string("<Space> ") + setup.menu_keys);
  for (std::size_t i = 0; i < std::min(count, max_keys); ++i) script.push_back({keys[i]});
  for (const ScriptKey& key : platform::parse_key_script(way_out)) script.push_back(key);
  return script;
}

Input input_of(const uint8_t* data, std::size_t size) {
  Input input;
  if (size < 5) return input;
  input.setup = &setups[data[0] % std::size(setups)];
  const std::size_t spelt = std::min(two_bytes(data + 3), size - 5);
  input.file = file_of(data + 5, spelt, two_bytes(data + 1));
  input.keys = script_of(*input.setup, data + 5 + spelt, size - 5 - spelt);
  return input;
}

// ---------------------------------------------------------------------- [the saved file]

// Records a load can reach: every England record (either half, in one pass or the next),
// else the first 51 of those the count byte names; the save writes all it names.
struct Reach {
  int loaded = 0;
  int written = 0;
};

Reach reach_of(const Setup& setup, const Bytes& file) {
  if (setup.england) return {teamdata::england_records, teamdata::england_records};
  const int count = file.size() < teamdata::header_size ? 0 : file[1];
  return {std::min(count, teamdata::max_clubs), count};
}

bool typed_name(std::string_view field, std::size_t limit, bool digits) {
  const std::size_t end = field.find('\0');
  if (end == std::string_view::npos || end == 0 || end > limit) return false;
  return std::all_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(end), [&](char c) {
    return (c >= 'A' && c <= 'Z') || (digits && c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '\'' ||
           c == '.';
  });
}

template <std::size_t N>
std::string_view view(const char (&field)[N]) {
  return {field, N};
}

// The three kinds of name field; a swap or a paste moves a name only within its kind.
enum class NameKind { club, coach, player };

// Every name field of one kind in the loaded records, sorted.
std::vector<std::string_view> names_of(const std::vector<teamdata::club_info>& clubs, NameKind kind) {
  std::vector<std::string_view> names;
  for (const teamdata::club_info& club : clubs) {
    switch (kind) {
      case NameKind::club: names.push_back(view(club.naam)); break;
      case NameKind::coach: names.push_back(view(club.trainer)); break;
      case NameKind::player:
        for (const teamdata::speler_info& speler : club.speler) names.push_back(view(speler.naam));
        break;
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct FileNames {
  const std::vector<teamdata::club_info>& clubs;
  std::array<std::vector<std::string_view>, 3> sorted{};  // by kind, made when first needed
};

bool is_file_name(FileNames& names, NameKind kind, std::string_view name) {
  std::vector<std::string_view>& sorted = names.sorted[static_cast<std::size_t>(kind)];
  if (sorted.empty()) sorted = names_of(names.clubs, kind);
  return std::binary_search(sorted.begin(), sorted.end(), name);
}

// The loaded name, one of the file's names of its kind, or a typed one.
bool known_name(FileNames& names, NameKind kind, std::string_view loaded, std::string_view saved,
                std::size_t limit, bool digits) {
  return saved == loaded || typed_name(saved, limit, digits) || is_file_name(names, kind, saved);
}

void check_names(const teamdata::club_info& loaded, const teamdata::club_info& saved, FileNames& file_names,
                 const std::string& where) {
  if (!known_name(file_names, NameKind::club, view(loaded.naam), view(saved.naam), 16, true))
    broken(where + ": the club name is the loaded one, a club name of the file or a typed one");
  if (!known_name(file_names, NameKind::coach, view(loaded.trainer), view(saved.trainer), 22, false))
    broken(where + ": the coach is the loaded one, a coach of the file or a typed one");
  for (int p = 0; p < teamdata::players_per_club; ++p) {
    if (!known_name(file_names, NameKind::player, view(loaded.speler[p].naam), view(saved.speler[p].naam), 22,
                    false))
      broken(where + ", player " + std::to_string(p) + ": the name is one of the file's or a typed one");
  }
}

void check_saved_file(const Setup& setup, const Bytes& loaded, const Bytes& saved) {
  const Reach reach = reach_of(setup, loaded);
  const std::size_t size = teamdata::club_offset(reach.written);
  if (saved.size() != size || loaded.size() < size)
    broken("a save writes the " + std::to_string(size) + " bytes of the loaded file's records; loaded " +
           std::to_string(loaded.size()) + ", saved " + std::to_string(saved.size()));
  const std::size_t reached_end = teamdata::club_offset(reach.loaded);
  if (!std::equal(saved.begin(), saved.begin() + teamdata::header_size, loaded.begin()) ||
      !std::equal(saved.begin() + static_cast<std::ptrdiff_t>(reached_end), saved.end(),
                  loaded.begin() + static_cast<std::ptrdiff_t>(reached_end)))
    broken("the header and the records no load reaches are saved as loaded");

  std::vector<teamdata::club_info> loaded_clubs(static_cast<std::size_t>(reach.loaded));
  for (int k = 0; k < reach.loaded; ++k)
    teamdata::decode_club(loaded.data() + teamdata::club_offset(k), loaded_clubs[static_cast<std::size_t>(k)]);
  FileNames file_names{loaded_clubs};
  for (int k = 0; k < reach.loaded; ++k) {
    const std::string where = "record " + std::to_string(k);
    const unsigned char* saved_record = saved.data() + teamdata::club_offset(k);
    teamdata::club_info saved_club;
    teamdata::decode_club(saved_record, saved_club);
    Bytes rewritten(loaded.begin() + static_cast<std::ptrdiff_t>(teamdata::club_offset(k)),
                    loaded.begin() + static_cast<std::ptrdiff_t>(teamdata::club_offset(k + 1)));
    const bool copied = std::equal(rewritten.begin(), rewritten.end(), saved_record);
    teamdata::encode_club(saved_club, rewritten.data());
    if (!copied && !std::equal(rewritten.begin(), rewritten.end(), saved_record))
      broken(where + ": only the bytes the reader takes differ from the loaded record (first difference at " +
             fuzz_support::first_difference(Bytes(saved_record, saved_record + rewritten.size()), rewritten) +
             ")");
    const teamdata::club_info& loaded_club = loaded_clubs[static_cast<std::size_t>(k)];
    if (saved_club.divisie != loaded_club.divisie) broken(where + ": no key changes the division");
    check_names(loaded_club, saved_club, file_names, where);
  }
}

bool same_name_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool is_backup(std::string_view name) {
  return name.size() > 4 && same_name_nocase(name.substr(name.size() - 4), ".bak");
}

void check_directory(const Setup& setup, const Bytes& loaded) {
  const Listing after = fuzz_support::list_directory();
  check(after.count(setup.name) == 1, "the loaded file is still there");
  for (const auto& [name, bytes] : after) {
    if (is_backup(name)) continue;
    // A loaded file that is its own save name and was not saved is as loaded.
    if (name == setup.name && bytes == loaded) continue;
    if (same_name_nocase(name, setup.target)) {
      check_saved_file(setup, loaded, bytes);
    } else if (name == setup.name) {
      check(bytes == loaded, "the loaded file is left as it was");
    } else {
      broken("a run leaves no file but the loaded one, its save and .bak files; found" +
             fuzz_support::names_of(after));
    }
  }
}

// ----------------------------------------------------------------------------- [one run]

void run_one(const uint8_t* data, std::size_t size) {
  Input input = input_of(data, size);
  if (input.setup == nullptr) return;
  fuzz_support::empty_directory();
  fuzz_support::write_bytes(input.setup->name, input.file);

  platform::headless_start(std::move(input.keys));
  platform::fix_random_seed(0u);
  try {
    check(shell::run_editor() == 0, "the editor ends with exit code 0");
  } catch (const platform::ScriptEnded&) {
    // The keys ran out on a screen the way out does not leave: the run ended all the same.
  }
  check_directory(*input.setup, input.file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  run_one(data, size);
  return 0;
}
