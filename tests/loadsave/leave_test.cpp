// Leaving a country: the question, the save byte for byte, the save name, and the saves
// that cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "loadsave/leave.h"
#include "loadsave/save_screen.h"
#include "support/screen.h"
#include "support/team_bytes.h"
#include "teamdata/filenames.h"
#include "teamdata/fixtures.h"
#include "teamdata/teamfile.h"

namespace {

using namespace teamdata_test;
using test_support::start_screen;
using teamdata::Country;
using teamdata::LoadResult;

// The demo team files in the working directory.
void make_demo_files(const std::filesystem::path& dir) {
  // The ASSERT below returns from this helper alone, so after a failure the calling test still
  // runs on, without its files.
  const auto run = test_support::run_program(PITCHORA_MAKE_DEMO, {dir.string()});
  ASSERT_EQ(run.exit_code, 0) << run.out;
}

// The bytes of the last load, which the flow keeps for the save.
Bytes loaded_bytes;

// premier matters for the England file: 1 takes its first 44 clubs, 0 the 49 behind them. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value. Each call
// also replaces loaded_bytes, so a test must save the country it loaded last.
Country loaded(const char* land, int16_t premier = 1) {
  Country state = state_named(land);
  state.premier = premier;
  start_screen();
  const teamdata::FileBytes file = teamdata::read_team_file(land);
  EXPECT_EQ(file.error, 0) << land;
  EXPECT_EQ(teamdata::load_country(state, file.bytes), LoadResult::ok) << land;
  loaded_bytes = file.bytes;
  return state;
}

// Runs the leave-country screen on these keys; true when every key was taken and the
// country was left (not gone back to).
bool leave(Country& state, std::string_view keys) {
  // False has three causes: the user went back, the keys ran out while the screen still wanted
  // one, or keys were left over. An ASSERT_TRUE on this therefore also fixes the exact number of
  // keys the screen takes. A test that expects going back calls leave_country itself, to tell
  // these causes apart.
  start_screen(keys);
  try {
    if (!loadsave::leave_country(state, loaded_bytes)) return false;
  } catch (const platform::ScriptEnded&) {
    return false;
  }
  return platform::headless_keys_used_up();
}

// What a save of an unedited country must write (see test_support::expected_save).
Bytes expected_save(const Bytes& source, int records, int first, int count, bool recompute) {
  // records is how many club records the save holds; first and count are the range among them that
  // was loaded. With recompute the prices are the calculated ones, otherwise those of the source
  // stay.
  return as_bytes(test_support::expected_save(as_string(source), records, first, count, recompute));
}

// Index of the first differing byte, for readable failures.
std::string first_difference(const Bytes& a, const Bytes& b) {
  // Sizes are compared first, so the loop below can index both vectors by the length of one.
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return "offset " + std::to_string(i) + ": " + std::to_string(a[i]) + " and " + std::to_string(b[i]);
  return "none";
}

// A macro, so that a failure is reported at the line of the test. The message is built on failure
// alone, and then the arguments are evaluated a second time: a read_bytes call reads its file
// again.
#define EXPECT_SAME_BYTES(actual, expected) \
  EXPECT_TRUE((actual) == (expected)) << "first difference: " << first_difference(actual, expected)

int count_of(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Every text of the trace ends inside the screen's 640 pixels (texts here hold no escapes).
void expect_texts_fit(const std::vector<std::string>& trace) {
  // Lines of other kinds, such as bars and boxes, do not match the format and are passed over. The
  // blank before %c skips the space, so that the direction letter is read and not the blank.
  for (const std::string& line : trace) {
    int x = 0, y = 0, colour = 0, size = 0;
    char direction = 0;
    if (std::sscanf(line.c_str(), "text %d %d %d %c %d", &x, &y, &colour, &direction, &size) != 5) continue;
    const std::size_t open = line.find('"');
    // What follows the opening quote, less the closing one. For text 370 415 7 h 1 "team.x00" the
    // quote is at 19 and the line has 29 characters: 29 - 19 - 2 = 8, so the text ends at 370 + 8
    // * 8 = 434.
    const int length = static_cast<int>(line.size() - open - 2);
    EXPECT_LE(x + 8 * size * length, 640) << line;
  }
}

// A text of the save screen as the trace shows it.
std::string text_line(const loadsave::ScreenText& line) {
  // Colour 7, direction h and size 1 are fixed here; a text drawn in another way will not match.
  return "text " + std::to_string(line.x) + " " + std::to_string(line.y) + " 7 h 1 \"" + line.text + "\"";
}

// Each file is loaded and saved without an edit, so any difference from the source is the save's
// own doing. The cases cover a full file, one with unusual codes, one with more records than are
// loaded, and one without clubs.
TEST(Save, UneditedCountryIsTheSourceButLowPositionBitsAndFieldPrices) {
  struct Case {
    const char* land;
    const char* target;
    int loaded;
    int records;
  };
  const Case cases[] = {
      {"team.000", "team.x00", 16, 16},
      {"team.077", "team.x77", 3, 3},    // odd codes survive: nationality 255, kleur 3, price 50
      {"team.061", "team.x61", 51, 60},  // the records behind the 51 loaded are copied
      {"team.076", "team.x76", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.land);
    InScratchDirectory dir;
    make_demo_files(dir.path());
    // Bytes behind the last record are not part of the country.
    Bytes source = read_bytes(c.land);
    // Written back before the load, so that the program meets the longer file. The save has to end
    // at the last record, while the source file must keep these three bytes.
    source.insert(source.end(), {1, 2, 3});
    write_bytes(c.land, source);
    Country state = loaded(c.land);
    ASSERT_EQ(state.aantalclubs, c.loaded);
    // The y answers the question and the Space dismisses the "Press any key" prompt that ends a
    // successful save.
    ASSERT_TRUE(leave(state, "y <Space>"));
    EXPECT_SAME_BYTES(read_bytes(c.target), expected_save(source, c.records, 0, c.loaded, true));
    EXPECT_SAME_BYTES(read_bytes(c.land), source);
    // After a save the country goes by the saved name, which is why tests that save twice load
    // again or set land back.
    EXPECT_STREQ(state.land, c.target);
  }
}

// What a yes would save, asked before the leave-country screen: the bytes the save then
// writes, under its name, and the country untouched (its prices not yet computed).
TEST(Save, SaveNowIsWhatTheSaveWrites) {
  // Both price rules are run, as save_now has to follow the same one as the real save.
  for (const bool cheated : {false, true}) {
    SCOPED_TRACE(cheated ? "cheated" : "prices computed");
    InScratchDirectory dir;
    make_demo_files(dir.path());
    Country state = loaded("team.013");
    state.cheated = cheated;
    state.club[2].speler[7].heading = 15;
    // A strong skill beside a price of 0 gives the two runs something to treat differently: the
    // cheated one writes the 0 as it stands, the other a calculated price.
    state.club[2].speler[7].waarde = 0;
    const Country before = state;
    // Has to come before leave, which puts the calculated prices and the new name into the
    // country.
    const loadsave::SaveNow now = loadsave::save_now(state, loaded_bytes);
    EXPECT_EQ(now.name, "team.x13");
    // Compares the whole object, so a changed price, name or tail behind a name's zero byte would
    // be noticed.
    EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
    ASSERT_TRUE(leave(state, "y <Space>"));
    EXPECT_SAME_BYTES(now.bytes, read_bytes("team.x13"));
  }
}

TEST(Save, CheatedCountryKeepsThePricesInMemory) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  const Bytes source = read_bytes("team.013");
  Country state = loaded("team.013");
  state.cheated = 1;
  state.club[4].speler[0].waarde = 49;  // goalkeeper
  state.club[4].speler[9].waarde = 50;  // field player
  ASSERT_TRUE(leave(state, "y <Space>"));
  // Built without recalculation; then just the price bytes, at offset 32 of the two player
  // records, are set. A price calculated anyway for either player, or for another one, would
  // differ here.
  Bytes expected = expected_save(source, 20, 0, 20, false);
  expected[player_at(4, 0) + 32] = 49;
  expected[player_at(4, 9) + 32] = 50;
  EXPECT_SAME_BYTES(read_bytes("team.x13"), expected);
  // Entry 0 is the clearing of the screen, so entry 1 is the line about prices, which replaces the
  // usual "calculated automatically" text.
  EXPECT_EQ(test_support::trace_lines()[1],
            "text 90 200 7 h 1 \"Cheatmode used... Prices will NOT be calculated automatically\"");
}

TEST(Save, EveryEditedFieldReachesItsOffset) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  const Bytes source = read_bytes("team.000");
  Country state = loaded("team.000");
  // Cheat mode keeps the hand-set price of 17 below from being recalculated.
  state.cheated = 1;
  Bytes expected = expected_save(source, 16, 0, 16, false);

  // The names carry bytes behind their zero, and the full 17 and 23 bytes are expected in the
  // file: a save that stopped at the zero, or cleared the rest, would fail.
  teamdata::club_info& club = state.club[2];
  const char naam[17] = "NEW NAME\0tail...";
  const char trainer[23] = "Z. COACH\0behind the en";
  std::memcpy(club.naam, naam, 17);
  std::memcpy(club.trainer, trainer, 23);
  std::memcpy(&expected[club_at(2) + 5], naam, 17);
  std::memcpy(&expected[club_at(2) + 36], trainer, 23);
  // The pointers stand in file order: entry i belongs at offset 24 + i of the club record, from
  // opstelling at 24 to uitsokken at 35. The values 100 to 111 all differ, so two exchanged fields
  // would show.
  int8_t* codes[12] = {&club.opstelling,    &club.divisie,        &club.thuisshirt,     &club.eerstethuiskleur,
                       &club.tweedethuiskleur, &club.thuisbroek,  &club.thuissokken,    &club.uitshirt,
                       &club.eersteuitkleur, &club.tweedeuitkleur, &club.uitbroek,       &club.uitsokken};
  for (int i = 0; i < 12; ++i) {
    *codes[i] = static_cast<int8_t>(100 + i);
    expected[club_at(2) + 24 + i] = static_cast<unsigned char>(100 + i);
  }

  teamdata::speler_info& s = club.speler[4];
  const char player_name[23] = "Q. NEWCOMER\0\1\2\3\4\5\6\7\10\11\12";
  // Above 127, so a code handled as a signed byte on the way to the file would be caught if it
  // changed.
  s.nationaliteit = 151;
  s.rugnummer = 23;
  std::memcpy(s.naam, player_name, 23);
  s.plaats = 5;
  s.kleur = 2;
  s.passing = 13;
  s.shooting = 9;
  s.heading = 4;
  s.tackling = 1;
  s.control = 15;
  s.speed = 12;
  s.finishing = 0;
  s.waarde = 17;
  const std::size_t p = player_at(2, 4);
  expected[p + 0] = 151;
  expected[p + 2] = 23;
  std::memcpy(&expected[p + 3], player_name, 23);
  // plaats 5 gives the top three bits 101, kleur 2 the next two bits 10, and the low three bits
  // are written as zero.
  expected[p + 26] = 0b101'10'000;
  // Skills share bytes, four bits each: passing 13 stands alone in the low half of byte 28, then
  // shooting 9 and heading 4 make 0x94, tackling 1 and control 15 make 0x1F, speed 12 and
  // finishing 0 make 0xC0. Bytes 1 and 27 are not set here and must stay as in the source.
  expected[p + 28] = 13;
  expected[p + 29] = 0x94;
  expected[p + 30] = 0x1F;
  expected[p + 31] = 0xC0;
  expected[p + 32] = 17;

  ASSERT_TRUE(leave(state, "y <Space>"));
  EXPECT_SAME_BYTES(read_bytes("team.x00"), expected);
}

// plaats is cut to three bits and kleur to two: plaats -1 becomes 111, 8 becomes 000, and kleur 4
// becomes 00. An overflow must not spill into the neighbouring field, as kleur 4 would by setting
// the lowest bit of plaats.
TEST(Save, PositionByteKeepsEachFieldInItsOwnBits) {
  struct Case {
    int8_t plaats;
    int8_t kleur;
    unsigned char byte;
  };
  // Stepped values may leave their range; only their own bits are written.
  const Case cases[] = {
      {7, 3, 0b111'11'000}, {0, 4, 0b000'00'000}, {1, 7, 0b001'11'000},
      {-1, 0, 0b111'00'000}, {8, 1, 0b000'01'000}, {3, -1, 0b011'11'000},
  };
  InScratchDirectory dir;
  make_demo_files(dir.path());
  Country state = loaded("team.000");
  // With cheat mode on, no price is calculated from these out-of-range positions.
  state.cheated = 1;
  // One case for each of the first six players. The bound stands here and in the loop below, so a
  // new case needs both raised.
  for (int p = 0; p < 6; ++p) {
    state.club[0].speler[p].plaats = cases[p].plaats;
    state.club[0].speler[p].kleur = cases[p].kleur;
  }
  ASSERT_TRUE(leave(state, "y <Space>"));
  const Bytes saved = read_bytes("team.x00");
  // The casts in the message print the int8_t values as numbers; streamed as they are, they would
  // appear as characters.
  for (int p = 0; p < 6; ++p)
    EXPECT_EQ(saved[player_at(0, p) + 26], cases[p].byte)
        << "plaats " << int(cases[p].plaats) << " kleur " << int(cases[p].kleur);
}

TEST(Save, EnglandHalvesGoBackToTheRecordsTheyCameFrom) {
  for (int16_t premier : {1, 0}) {
    SCOPED_TRACE(premier);
    InScratchDirectory dir;
    make_demo_files(dir.path());
    const Bytes source = read_bytes("team.008");
    Country state = loaded("team.008", premier);
    // Record 44 is where the file divides: 44 + 49 = 93 records. Club 0 in memory is thus record 0
    // or record 44, and the save has to add that offset back.
    const int first = premier == 1 ? 0 : 44;
    const int count = premier == 1 ? 44 : 49;
    ASSERT_EQ(state.aantalclubs, count);
    // Marking both ends of the loaded half catches a range that is shifted or one record short.
    // The lengths 13 and 12 include the zero byte.
    std::memcpy(state.club[0].naam, "FIRST LOADED", 13);
    std::memcpy(state.club[count - 1].naam, "LAST LOADED", 12);
    ASSERT_TRUE(leave(state, "y <Space>"));
    Bytes expected = expected_save(source, 93, first, count, true);
    std::memcpy(&expected[club_at(first) + 5], "FIRST LOADED", 13);
    // For the second half this is 44 + 49 - 1 = 92, the last record of the file.
    std::memcpy(&expected[club_at(first + count - 1) + 5], "LAST LOADED", 12);
    EXPECT_SAME_BYTES(read_bytes("team.x08"), expected);
  }
}

// Saving one half must not lose edits saved earlier in the other. An existing save supplies that
// half if it holds at least 93 records; with fewer, the half comes from the loaded file.
TEST(Save, EnglandHalfNotLoadedComesFromAnEarlierSaveThatHoldsTheWholeFile) {
  struct Case {
    const char* what;
    int existing_records;  // in team.x08; -1 for none
    bool from_existing;
  };
  const Case cases[] = {
      {"no earlier save", -1, false},
      {"whole earlier save", 93, true},
      {"earlier save with bytes behind", 94, true},
      {"earlier save one record short", 92, false},
  };
  for (int16_t premier : {1, 0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", premier " + std::to_string(premier));
      InScratchDirectory dir;
      make_demo_files(dir.path());
      const Bytes source = read_bytes("team.008");
      // The -1 for "no earlier save" is raised to 0 just to give a valid size; the file is written
      // for 0 and above.
      Bytes existing = patterned_file(std::max(c.existing_records, 0), 93);
      if (c.existing_records >= 0) write_bytes("team.x08", existing);
      Country state = loaded("team.008", premier);
      const int first = premier == 1 ? 0 : 44;
      const int count = premier == 1 ? 44 : 49;
      std::memcpy(state.club[0].naam, "EDITED", 7);
      ASSERT_TRUE(leave(state, "y <Space>"));
      Bytes expected = expected_save(source, 93, first, count, true);
      std::memcpy(&expected[club_at(first) + 5], "EDITED", 7);
      if (c.from_existing) {
        // The half that was not loaded: records 44 to 92 after the first half, records 0 to 43
        // after the second.
        const int other = premier == 1 ? 44 : 0;
        const int other_count = 93 - count;
        std::copy(existing.begin() + club_at(other), existing.begin() + club_at(other + other_count),
                  expected.begin() + club_at(other));
      }
      EXPECT_SAME_BYTES(read_bytes("team.x08"), expected);
      // Whatever stood under the save name is kept as .bak, even the short file that was of no use
      // for its half.
      if (c.existing_records >= 0) {
        EXPECT_SAME_BYTES(read_bytes("team.x08.bak"), existing);
      }
      // The earlier save is read for its half; the loaded file, unchanged, is not reported.
      EXPECT_EQ(count_of(test_support::trace_lines(), text_line(loadsave::changed_on_disk_line("team.008"))), 0);
    }
  }
}

TEST(Save, EnglandSaveLoadedAgainTakesTheOtherHalfAndTheChangeFromTheFileAsItStands) {
  for (int16_t premier : {1, 0}) {
    for (bool changed : {false, true}) {
      SCOPED_TRACE("premier " + std::to_string(premier) + (changed ? ", changed on disk" : ", unchanged"));
      InScratchDirectory dir;
      make_demo_files(dir.path());
      // Loading the saved copy makes the source and the target one file, so a change on disk
      // touches both the half that was not loaded and the backup.
      std::filesystem::copy_file("team.008", "team.x08");
      const Bytes source = read_bytes("team.x08");
      Country state = loaded("team.x08", premier);
      std::memcpy(state.club[0].naam, "EDITED", 7);
      // What the file holds at the moment of saving, which can differ from the source read before
      // the load.
      const Bytes on_disk = changed ? patterned_file(93, 93) : source;
      if (changed) write_bytes("team.x08", on_disk);
      ASSERT_TRUE(leave(state, "y <Space>"));
      const int first = premier == 1 ? 0 : 44;
      const int count = premier == 1 ? 44 : 49;
      const int other = premier == 1 ? 44 : 0;
      // The loaded half is expected from the bytes of the load, even when the file changed since;
      // the copy below then takes the other half from the disk.
      Bytes expected = expected_save(source, 93, first, count, true);
      std::memcpy(&expected[club_at(first) + 5], "EDITED", 7);
      std::copy(on_disk.begin() + club_at(other), on_disk.begin() + club_at(other + 93 - count),
                expected.begin() + club_at(other));
      EXPECT_SAME_BYTES(read_bytes("team.x08"), expected);
      // The backup is the file that was really replaced, not the one loaded. The screen mentions
      // the change just when there was one.
      EXPECT_SAME_BYTES(read_bytes("team.x08.bak"), on_disk);
      EXPECT_EQ(count_of(test_support::trace_lines(), text_line(loadsave::changed_on_disk_line("team.x08"))),
                changed ? 1 : 0);
    }
  }
}

// A name without an extension gets .x, and a dot already at its end is not doubled. In the first
// three cases the target is another file than the one loaded, which must survive unchanged.
TEST(Save, NeverOverTheLoadedFileUnlessItIsASavedCopy) {
  struct Case {
    const char* land;
    const char* target;
    const char* land_after;
  };
  const Case cases[] = {
      {"MYTEAM", "MYTEAM.x", "MYTEAM.x"},
      {"MYTEAM.", "MYTEAM.x", "MYTEAM.x"},
      // land holds 12 characters: the file is written under the longer name all the same.
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL.x", "ABCDEFGHIJKL"},
      // A saved copy loaded again is saved over itself, after it was read whole.
      {"team.x00", "team.x00", "team.x00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.land);
    InScratchDirectory dir;
    make_demo_files(dir.path());
    std::filesystem::rename("team.013", c.land);
    const Bytes source = read_bytes(c.land);
    std::vector<std::string> listing = directory_listing(dir.path());
    listing.push_back(c.target);
    // A saved copy saved over itself keeps what it held in its .bak.
    const bool over_itself = std::string(c.land) == c.target;
    if (over_itself) listing.push_back(std::string(c.target) + ".bak");
    // When a copy is saved over itself its name is in the list twice. Sorting puts equal names
    // side by side, as unique needs, and gives the order for comparing with the directory
    // afterwards.
    std::sort(listing.begin(), listing.end());
    listing.erase(std::unique(listing.begin(), listing.end()), listing.end());
    Country state = loaded(c.land);
    std::memcpy(state.club[0].naam, "EDITED", 7);
    ASSERT_TRUE(leave(state, "y <Space>"));
    Bytes expected = expected_save(source, 20, 0, 20, true);
    std::memcpy(&expected[club_at(0) + 5], "EDITED", 7);
    EXPECT_SAME_BYTES(read_bytes(c.target), expected);
    // The bytes from before the save are in the .bak if the file was saved over itself, otherwise
    // still in the loaded file.
    EXPECT_SAME_BYTES(read_bytes(over_itself ? std::string(c.target) + ".bak" : c.land), source);
    EXPECT_STREQ(state.land, c.land_after);
    EXPECT_EQ(directory_listing(dir.path()), listing) << "no temporary file left";
    expect_texts_fit(test_support::trace_lines());
  }
}

TEST(Save, ReplacesAnExistingSaveWhateverItsCaseAndShowsItsName) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  // The save name would be team.x00, but a file whose name differs from it in case alone counts as
  // the existing save and keeps its spelling.
  write_bytes("TEAM.X00", {9, 9, 9});
  Country state = loaded("team.000");
  ASSERT_TRUE(leave(state, "y <Space>"));
  const Bytes first = read_bytes("TEAM.X00");
  // club_at(16) is the end of the sixteenth record, so nothing remains of the three-byte file.
  EXPECT_EQ(first.size(), club_at(16));
  EXPECT_FALSE(std::filesystem::exists("team.x00"));
  EXPECT_EQ(count_of(test_support::trace_lines(), "text 370 415 7 h 1 \"TEAM.X00\""), 1);
  EXPECT_STREQ(state.land, "TEAM.X00");

  // Saved again, the same file is replaced without a question.
  state = loaded("team.000");
  std::memcpy(state.club[0].naam, "AGAIN", 6);
  ASSERT_TRUE(leave(state, "y <Space>"));
  // Both saves come from the same unedited source, so the second may differ from the first in this
  // name alone.
  Bytes expected = first;
  std::memcpy(&expected[club_at(0) + 5], "AGAIN", 6);
  EXPECT_SAME_BYTES(read_bytes("TEAM.X00"), expected);
  EXPECT_FALSE(std::filesystem::exists("team.x00"));
}

TEST(Save, TheReplacedFileIsKeptAsBakForOneGeneration) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  Country state = loaded("team.000");
  ASSERT_TRUE(leave(state, "y <Space>"));
  EXPECT_FALSE(std::filesystem::exists("team.x00.bak")) << "nothing was replaced";
  // Holds the save made last; each later round expects exactly these bytes in the .bak, then moves
  // on to its own save.
  Bytes earlier = read_bytes("team.x00");
  for (const char* name : {"SECOND", "THIRD"}) {
    SCOPED_TRACE(name);
    // Loaded from team.000 again, because after a save land names the saved copy. The edits
    // therefore do not add up: each save holds one new name.
    state = loaded("team.000");
    std::memcpy(state.club[1].naam, name, std::strlen(name) + 1);
    ASSERT_TRUE(leave(state, "y <Space>"));
    EXPECT_SAME_BYTES(read_bytes("team.x00.bak"), earlier);
    earlier = read_bytes("team.x00");
    EXPECT_EQ(std::string(earlier.begin() + club_at(1) + 5, earlier.begin() + club_at(1) + 5 + std::strlen(name)),
              name);
  }
  // One generation, and no temporary name left behind.
  std::vector<std::string> saves;
  // A leftover temporary file would show by a leading dot or by the save name inside its own.
  for (const std::string& name : directory_listing(dir.path()))
    if (name.find("x00") != std::string::npos || name[0] == '.') saves.push_back(name);
  EXPECT_EQ(saves, (std::vector<std::string>{"team.x00", "team.x00.bak"}));
}

TEST(Save, NewFileTakesOnlyThePermissionBitsOfARegularFileItReplaces) {
  struct Case {
    const char* what;
    std::function<void()> plant;
    mode_t mode;
  };
  // A save made by root must never come out setuid, setgid, sticky or world-writable
  // because of what stood under the save name.
  const Case cases[] = {
      {"link to a setuid program",
       [] {
         write_bytes("program", {0x7F, 'E', 'L', 'F'});
         std::filesystem::permissions("program", static_cast<std::filesystem::perms>(06755));
         std::filesystem::create_symlink("program", "team.x00");
       },
       0644},
      {"planted file of mode 06777",
       [] {
         write_bytes("team.x00", {1});
         std::filesystem::permissions("team.x00", static_cast<std::filesystem::perms>(06777));
       },
       0777},
      {"link to /dev/null", [] { std::filesystem::create_symlink("/dev/null", "team.x00"); }, 0644},
      {"file of mode 0640", [] {
         write_bytes("team.x00", {1});
         std::filesystem::permissions("team.x00", static_cast<std::filesystem::perms>(0640));
       },
       0640},
  };
  // With a fixed mask a new file comes out as 0644 whatever the user's setting. The old mask is
  // put back after the loop because it belongs to the whole process, and later tests create files
  // too.
  const mode_t old_mask = umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InScratchDirectory dir;
    write_bytes("team.000", patterned_file(2, 2));
    Country state = loaded("team.000");
    // Comes after the load, so the link or file is first met when the save looks at its target.
    c.plant();
    ASSERT_TRUE(leave(state, "y <Space>"));
    struct stat info {};
    // lstat does not follow links: if the save had written through the link, team.x00 would still
    // be one and the check for a regular file would fail.
    ASSERT_EQ(lstat("team.x00", &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The mask 07777 includes setuid, setgid and sticky. The planted 06777 must come out as 0777:
    // the bits above are dropped, and the permission bits are kept even though the umask of 022
    // would remove some.
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(read_bytes("team.x00").size(), club_at(2));
    if (std::filesystem::exists("program")) {
      // What the link pointed to is left as it was.
      ASSERT_EQ(stat("program", &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 06755u);
      EXPECT_EQ(read_bytes("program").size(), 4u);
    }
  }
  umask(old_mask);
  struct stat null_device {};
  // Had the save followed the link or treated its target as the file to replace, the device itself
  // could have been harmed.
  ASSERT_EQ(stat("/dev/null", &null_device), 0);
  EXPECT_TRUE(S_ISCHR(null_device.st_mode));
}

TEST(Save, ScreenAsItIsDrawn) {
  InScratchDirectory dir;
  write_bytes("team.000", patterned_file(2, 2));
  Country state = loaded("team.000");
  ASSERT_TRUE(leave(state, "y <Space>"));
  // The full trace in order, so an extra or a missing drawing fails too. For these two clubs the
  // progress bar ends at 288, 338 and then 386, one pixel inside the frame's right edge at 387.
  const std::vector<std::string> expected = {
      "clear",
      "text 160 200 7 h 1 \"Player prices will be calculated automatically\"",
      "rect 195 298 490 310 4",
      "text 200 300 7 h 1 \"Do you want to save the teams? (y/n)\"",
      "text 307 358 7 h 1 \"Saving...\"",
      "text 250 415 7 h 1 \"File saved as:\"",
      "text 370 415 7 h 1 \"team.x00\"",
      "rect 287 370 387 390 9",
      "bar 288 371 288 389 4",
      "bar 288 371 338 389 4",
      "bar 288 371 386 389 4",
      "rect 287 370 387 390 9",
      "text 270 440 7 h 1 \"< Press any key >\"",
  };
  EXPECT_EQ(test_support::trace_lines(), expected);
}

TEST(Save, OnlyYAndNAnswer) {
  struct Case {
    const char* keys;
    bool saved;
  };
  // Other keys leave the question standing, Escape included. A no leaves the country at once, so
  // those cases end without the Space that closes a save, and leave returns true for them as well.
  const Case cases[] = {
      {"<Esc> <Enter> a x <Up> <Down> n", false},
      {"N", false},
      {"<Esc> Y <Space>", true},
      {"<0x00> <0x79> <Space>", true},  // an extended key whose scan code is 'y'
      {"<0x00> <0x4E>", false},         // ... or 'N'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    InScratchDirectory dir;
    write_bytes("team.000", patterned_file(1, 1));
    Country state = loaded("team.000");
    EXPECT_TRUE(leave(state, c.keys));
    EXPECT_EQ(std::filesystem::exists("team.x00"), c.saved);
  }
}

TEST(Save, FailureSaysWhyAndWhereAndAsksAgain) {
  struct Case {
    const char* what;
    std::function<void()> break_it;
    std::string reason;
  };
  // The first case fails in putting the new file in place, the second before that, in keeping the
  // old save: a directory with something in it stands where the .bak should go.
  const Case cases[] = {
      {"target is a directory", [] { std::filesystem::create_directory("team.x00"); }, "Is a directory"},
      {"old save cannot be kept",
       [] {
         write_bytes("team.x00", {1, 2, 3});
         std::filesystem::create_directories("team.x00.bak/inside");
       },
       std::string(teamdata::backup_failure_reason) + "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InScratchDirectory dir;
    make_demo_files(dir.path());
    Country state = loaded("team.000");
    c.break_it();
    // Taken after the obstacle is set up, so that the comparison at the end shows just what the
    // failed saves left.
    const auto listing = directory_listing(dir.path());
    // Stays empty where the target is a directory, and the check of the old save's bytes is then
    // passed over.
    const Bytes old_save = std::filesystem::is_regular_file("team.x00") ? read_bytes("team.x00") : Bytes{};

    // Answered y twice (failing twice), then n.
    ASSERT_TRUE(leave(state, "y <Space> Y <Space> n"));
    const auto& trace = test_support::trace_lines();
    // The screen is expected to show the full path with links in the directory resolved.
    const std::string path = (std::filesystem::canonical(dir.path()) / "team.x00").string();
    // The reason and the path where the save screen lays them out (tested on its own below).
    for (const loadsave::ScreenText& line : loadsave::failure_lines(c.reason, path))
      EXPECT_EQ(count_of(trace, text_line(line)), 2) << text_line(line);
    // Asked once at the start and once after each of the two failures.
    EXPECT_EQ(count_of(trace, "text 200 300 7 h 1 \"Do you want to save the teams? (y/n)\""), 3);
    // The question screen is shown again with its prices line, and now Escape goes back.
    EXPECT_EQ(count_of(trace, "text 160 200 7 h 1 \"Player prices will be calculated automatically\""), 3);
    // One less than the questions, since Escape is offered after a failure and not on the first
    // question.
    EXPECT_EQ(count_of(trace, "text 226 320 7 h 1 \"Escape: back to the club list\""), 2);
    EXPECT_EQ(directory_listing(dir.path()), listing) << "nothing left behind";
    expect_texts_fit(trace);
    if (!old_save.empty()) {
      EXPECT_SAME_BYTES(read_bytes("team.x00"), old_save);
    }
    // A failed save must not rename the country, or the next attempt would start from a file that
    // was not written.
    EXPECT_STREQ(state.land, "team.000");
  }
}

TEST(Save, AfterAFailureEscapeGoesBackWithTheEditsAndTheyAreSavedNextTime) {
  InScratchDirectory dir;
  make_demo_files(dir.path());
  const Bytes source = read_bytes("team.000");
  Country state = loaded("team.000");
  std::memcpy(state.club[3].naam, "EDITED", 7);
  std::filesystem::create_directory("team.x00");

  // The first question ignores Escape; after the failure it goes back.
  start_screen("<Esc> y <Space> <Esc>");
  // Called directly because the helper also returns false when the keys run out; the next line
  // shows that all of them were used.
  EXPECT_FALSE(loadsave::leave_country(state, loaded_bytes));
  EXPECT_TRUE(platform::headless_keys_used_up());
  EXPECT_STREQ(state.land, "team.000");
  EXPECT_EQ(teamdata::name_view(state.club[3].naam), "EDITED");

  // The cause mended, the next leave saves, with the prices of the first leave: a price set
  // in between stays as it is.
  std::filesystem::remove("team.x00");
  ASSERT_NE(state.club[0].speler[5].plaats, 0) << "a field player";
  // Read after the first leave, so this is the price calculated then.
  const int8_t price = state.club[0].speler[5].waarde;
  // Either value differs from the calculated price, so a second calculation would overwrite it and
  // be noticed.
  state.club[0].speler[5].waarde = static_cast<int8_t>(price == 10 ? 11 : 10);
  // The other players still have the prices of the first leave, which is why recalculated ones are
  // expected although the second leave calculates nothing.
  Bytes expected = expected_save(source, 16, 0, 16, true);
  std::memcpy(&expected[club_at(3) + 5], "EDITED", 7);
  expected[player_at(0, 5) + 32] = static_cast<unsigned char>(state.club[0].speler[5].waarde);
  ASSERT_TRUE(leave(state, "y <Space>"));
  EXPECT_SAME_BYTES(read_bytes("team.x00"), expected);
}

TEST(Save, SourceChangedOnDiskIsSavedFromTheLoadedBytesAndSaysSo) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cut falls ten bytes into the last of the 16 records, and "fewer clubs" sets the second
  // byte to 15. Every case must give the same save, as the save works from the bytes of the load.
  const Case cases[] = {
      {"removed", [] { std::filesystem::remove("team.000"); }},
      {"cut short", [] { std::filesystem::resize_file("team.000", club_at(15) + 10); }},
      {"fewer clubs", [] {
         Bytes bytes = read_bytes("team.000");
         bytes[1] = 15;
         write_bytes("team.000", bytes);
       }},
      {"another country's file", [] { std::filesystem::copy_file("team.013", "team.000", std::filesystem::copy_options::overwrite_existing); }},
      {"unchanged", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InScratchDirectory dir;
    make_demo_files(dir.path());
    const Bytes source = read_bytes("team.000");
    Country state = loaded("team.000");
    std::memcpy(state.club[0].naam, "EDITED", 7);
    c.change();
    ASSERT_TRUE(leave(state, "y <Space>"));
    Bytes expected = expected_save(source, 16, 0, 16, true);
    std::memcpy(&expected[club_at(0) + 5], "EDITED", 7);
    EXPECT_SAME_BYTES(read_bytes("team.x00"), expected);
    // Made a string first, because comparing two char pointers would compare addresses and not
    // text.
    const bool unchanged = std::string(c.what) == "unchanged";
    EXPECT_EQ(count_of(test_support::trace_lines(),
                       "text 250 425 7 h 1 \"team.000 changed on disk since it was loaded\""),
              unchanged ? 0 : 1);
    // The prompt comes last, so the notice is already on the screen while the program waits for
    // the key.
    EXPECT_EQ(test_support::trace_lines().back(), "text 270 440 7 h 1 \"< Press any key >\"");
    expect_texts_fit(test_support::trace_lines());
  }
}

TEST(Save, FailedWriteTakesBackFileSavedAs) {
  InScratchDirectory dir;
  write_bytes("team.000", patterned_file(1, 1));
  Country state = loaded("team.000");
  std::filesystem::create_directories("team.x00/inside");
  ASSERT_TRUE(leave(state, "y <Space> n"));
  const auto& trace = test_support::trace_lines();
  // "File saved as:" is drawn before the outcome is known. After a failure its whole line, from x
  // 250 to the right edge, has to be cleared before the failure text goes to the same place.
  const auto saved_as = std::find(trace.begin(), trace.end(), "text 250 415 7 h 1 \"File saved as:\"");
  const auto erased = std::find(trace.begin(), trace.end(), "bar 250 415 639 422 0");
  const auto failed = std::find(trace.begin(), trace.end(), "text 250 415 7 h 1 \"Save failed:\"");
  // A line that is not found gives end(), which is greater than every other position. The two
  // comparisons, with the failure line found, therefore prove that all three are there in this
  // order.
  EXPECT_LT(saved_as, erased);
  EXPECT_LT(erased, failed);
  EXPECT_NE(failed, trace.end());
  EXPECT_TRUE(std::filesystem::is_directory("team.x00/inside"));
}

TEST(Save, LeavesNoFileOpen) {
  // Counts the entries of the process's descriptor directory. The iterator opens one itself, but
  // equally in both counts, so the comparison holds.
  auto open_files = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
  InScratchDirectory dir;
  write_bytes("team.000", patterned_file(3, 3));
  Country state = loaded("team.000");
  const auto before = open_files();
  ASSERT_TRUE(leave(state, "y <Space>"));
  // The second save has to fail, so that a file left open on the way out of an error is counted
  // too.
  std::filesystem::remove("team.x00");
  std::filesystem::create_directory("team.x00");
  // The first save changed land to the saved name; without this the second would not start from
  // team.000.
  std::strcpy(state.land, "team.000");
  ASSERT_TRUE(leave(state, "y <Space> n"));
  EXPECT_EQ(open_files(), before);
}

}  // namespace
