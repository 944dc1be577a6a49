// Fuzz target: a team file through the codec's load and, when it loads, through the save
// that leaving the country makes of it without an edit (the codec alone, no screen).
//
// Input: byte 0 chooses how the file is set up (Setup below), the bytes after it are the
// file. Each input runs in a private directory, emptied first, holding the file (and, when
// asked, an old save of it). Properties, each aborting with its reason when broken:
//   - the load succeeds exactly when the file has every byte its layout requires, and is
//     refused as too short otherwise; a refused load changes no state and no file;
//   - a load fills the club slots it reports and leaves the others alone;
//   - the save writes the save name and, when it replaced a file, that file's bytes as the
//     save name with .bak, and nothing else (no temporary file left, the loaded file
//     untouched unless it is the save name), and the saved file is the source up to its last
//     club record with only these changes in the loaded records: the low three bits of every
//     position byte are 0 and, unless the money cheat mode was used, every field player's
//     price code is the one his skill bytes are worth;
//   - an England file too short for its 93 records is refused at load, for either half.
//
// Sections: [expected results] [one run]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support.h"
#include "support/team_bytes.h"
#include "teamdata/country.h"
#include "teamdata/prices.h"
#include "teamdata/teamfile.h"

namespace {

using fuzz_support::broken;
using fuzz_support::Bytes;
using fuzz_support::check;
using fuzz_support::empty_directory;
using fuzz_support::first_difference;
using fuzz_support::list_directory;
using fuzz_support::Listing;
using fuzz_support::names_of;
using fuzz_support::write_bytes;
using teamdata::Country;
using teamdata::LoadResult;

using test_support::club_at;

constexpr int loadable_clubs = 51;

// ---------------------------------------------------------------- [expected results]

// How byte 0 of an input sets up the run: bits 2-0 choose the file and its name, bit 3 sets
// the money cheat flag, bit 4 puts an old save of the file in the directory; the others are
// not looked at.
struct Setup {
  const char* on_disk;     // the file's name in the directory
  const char* land;        // the name the editor opens
  int16_t premier;         // England half: 1 first, 0 second (as left by an earlier country)
  bool england;
  const char* target;      // the save name
  const char* old_save;    // the old save's name in the directory; none when it is the file itself
};

constexpr Setup setups[] = {
    {"team.000", "team.000", 0, false, "team.x00", "team.x00"},
    {"team.008", "team.008", 1, true, "team.x08", "team.x08"},
    {"team.008", "team.008", 0, true, "team.x08", "team.x08"},
    // Names carry no case, as on DOS: the file and its old save are found in capitals.
    {"TEAM.013", "team.013", 1, false, "team.x13", "TEAM.X13"},
    // A saved file loaded again is saved under its own name: the save replaces it.
    {"team.x00", "team.x00", 1, false, "team.x00", nullptr},
    {"team.x08", "team.x08", 0, true, "team.x08", nullptr},
    // Names without a '.' get ".x"; land has no room for a 14-character name and keeps its own.
    {"MYTEAM", "MYTEAM", 1, false, "MYTEAM.x", "MYTEAM.x"},
    {"ABCDEFGHIJKL", "ABCDEFGHIJKL", 1, false, "ABCDEFGHIJKL.x", "ABCDEFGHIJKL.x"},
};

struct Expected {
  bool loads = false;
  int first = 0;    // first record loaded
  int count = 0;    // records loaded
  int records = 0;  // records a save writes
  bool saves = false;
};

// Worked out from the layout alone: byte 1 counts the records of an ordinary file, of which
// the first 51 are loaded; the England file holds 44 and 49 records, one half loaded.
Expected expected_for(const Setup& setup, const Bytes& file) {
  Expected e;
  if (file.size() < 2) return e;
  if (setup.england) {
    e.first = setup.premier == 0 ? 44 : 0;
    e.count = setup.premier == 0 ? 49 : 44;
    e.records = 93;
    e.loads = file.size() >= club_at(e.records);
  } else {
    e.records = file[1];
    e.count = std::min(e.records, loadable_clubs);
    e.loads = file.size() >= club_at(e.records);
  }
  e.saves = e.loads && file.size() >= club_at(e.records);
  return e;
}

Bytes expected_save(const Bytes& source, const Expected& e, bool cheated) {
  const std::string saved = test_support::expected_save(std::string(source.begin(), source.end()),
                                                        e.records, e.first, e.count, !cheated);
  return Bytes(saved.begin(), saved.end());
}

// ----------------------------------------------------------------------------- [one run]

static_assert(std::is_trivially_copyable_v<Country>);

// A state as an earlier country might have left it: every club slot holding a pattern, so a
// slot the load should not touch shows, and a club count of its own.
constexpr unsigned char slot_pattern = 0x5A;

Country fresh_state(const Setup& setup, bool cheated) {
  Country state;
  std::memset(state.club.data(), slot_pattern, sizeof state.club);
  state.aantalclubs = 33;
  std::snprintf(state.land, sizeof state.land, "%s", setup.land);
  state.premier = setup.premier;
  state.cheated = cheated ? 1 : 0;
  return state;
}

bool same_state(const Country& a, const Country& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check_refused_load(LoadResult result, const Country& before, const Country& after, const Listing& files) {
  check(result == LoadResult::too_short, "a file without the bytes its layout needs is refused as too short");
  check(same_state(before, after), "a refused load leaves the state as it was");
  check(list_directory() == files, "a refused load writes no file");
}

void check_loaded(const Country& state, const Expected& e) {
  if (state.aantalclubs != e.count)
    broken("the load reports " + std::to_string(state.aantalclubs) + " clubs, expected " + std::to_string(e.count));
  teamdata::club_info untouched;
  std::memset(&untouched, slot_pattern, sizeof untouched);
  for (int k = e.count; k < loadable_clubs; ++k)
    if (std::memcmp(&state.club[k], &untouched, sizeof untouched) != 0)
      broken("club slot " + std::to_string(k) + " behind the loaded ones is left alone");
}

// The save that y on the leave-country screen makes: the prices first, unless the money
// cheat mode was used, then the save built and written. True when it was written.
bool save_on_leaving(Country& state, const Bytes& loaded) {
  if (state.cheated == 0) teamdata::price_step(state);
  const teamdata::PreparedSave save = teamdata::prepare_save(state, loaded);
  return save.file.error.empty() && teamdata::write_save(state, save).empty();
}

void check_save(const Setup& setup, const Expected& e, bool old_save, const Bytes& source, const Listing& before,
                const Country& state, bool saved) {
  const Listing after = list_directory();
  if (!e.saves) {
    check(!saved, "a save that cannot be made is refused");
    if (after != before) broken("a failed save writes no file; found" + names_of(after));
    return;
  }
  check(saved, "the save of a loaded file succeeds");
  const std::string written = old_save ? setup.old_save : setup.target;
  // land names the file written, unless it has no room for that name.
  const std::string land_after = written.size() < sizeof state.land ? written : setup.land;
  if (land_after != state.land) broken("after the save the file name is " + land_after + ", not " + state.land);
  Listing expected = before;
  if (before.count(written) != 0) expected[written + ".bak"] = before.at(written);
  expected[written] = expected_save(source, e, state.cheated != 0);
  const auto same_name = [](const auto& a, const auto& b) { return a.first == b.first; };
  if (after.size() != expected.size() || !std::equal(after.begin(), after.end(), expected.begin(), same_name))
    broken("the save adds or changes " + written + " alone; before:" + names_of(before) + ", after:" + names_of(after));
  for (const auto& [name, bytes] : expected)
    if (after.at(name) != bytes) broken(name + " as saved: first difference at " + first_difference(after.at(name), bytes));
}

void run_one(const uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const Setup& setup = setups[data[0] & 7];
  const bool cheated = (data[0] & 8) != 0;
  const bool old_save = (data[0] & 16) != 0 && setup.old_save != nullptr;
  const Bytes source(data + 1, data + size);

  empty_directory();
  write_bytes(setup.on_disk, source);
  if (old_save) write_bytes(setup.old_save, Bytes{'o', 'l', 'd'});
  const Listing before = list_directory();
  const Expected e = expected_for(setup, source);

  Country state = fresh_state(setup, cheated);
  const Country loaded_from = state;
  const teamdata::FileBytes file = teamdata::read_team_file(state.land);
  check(file.error == 0, "the file written for the run can be read");
  const LoadResult result = teamdata::load_country(state, file.bytes);
  if (!e.loads) return check_refused_load(result, loaded_from, state, before);
  check(result == LoadResult::ok, "a file with every byte its layout needs loads");
  check_loaded(state, e);

  const bool saved = save_on_leaving(state, file.bytes);
  check_save(setup, e, old_save, source, before, state, saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  run_one(data, size);
  return 0;
}
