// The clipboard through pitchora-replay: a player and a club copied in team.000 and pasted
// in team.013, undone and redone, and the saves checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "support/replay.h"
#include "support/team_bytes.h"

namespace {

using test_support::club_at;
using test_support::player_at;
using test_support::read_file;

// The bytes of a player that travel with him: the nationality, the name, the position
// byte, the skills and the price code; the shirt number and the unused bytes stay.
void move_player(std::string& to, std::size_t at, const std::string& from, std::size_t from_at) {
  for (auto [offset, count] : {std::pair<std::size_t, std::size_t>{0, 1}, {3, 24}, {28, 5}})
    to.replace(at + offset, count, from, from_at + offset, count);
}

// A club's name, formation, kits and coach, and its players; the division stays.
void move_club(std::string& to, std::size_t k, const std::string& from, std::size_t from_k) {
  for (auto [offset, count] : {std::pair<std::size_t, std::size_t>{5, 17}, {24, 1}, {26, 33}})
    to.replace(club_at(k) + offset, count, from, club_at(from_k) + offset, count);
  for (std::size_t p = 0; p < 16; ++p) move_player(to, player_at(k, p), from, player_at(from_k, p));
}

std::string name_at(const std::string& file, std::size_t at, std::size_t size) {
  return file.substr(at, std::min(file.find('\0', at), at + size) - at);
}

struct Country {
  std::string bytes;
  std::size_t records;
};

Country country(const test_support::DemoRun& run, const char* name) {
  std::string bytes = read_file(run.dir / name);
  const std::size_t records = static_cast<uint8_t>(bytes[1]);
  return {bytes, records};
}

// The save of team.013 with `edit` made to its source (before the save's price step).
template <typename Edit>
std::string save_of_013(const Country& source, Edit edit) {
  std::string edited = source.bytes;
  edit(edited);
  return test_support::expected_save(edited, source.records, 0, source.records, true);
}

// Intro; in team.000 the keys that copy, then a save; team.013 and the keys that paste,
// then a save, and the end.
std::string script(const std::string& copy, const std::string& paste) {
  return "x <Enter> " + copy + " <Esc> y <Enter> <Down*13> <Enter> " + paste + " <Esc> y <Enter> <Esc>";
}

// Player 2 of club 0 over player 5 of club 1 (the cursor on his nationality), or club 12
// (of the second division) over club 2 (of the first).
struct PasteCase {
  const char* name;
  bool club;
  const char* after_paste;  // keys after the paste, in the same place
  bool pasted;              // whether the save holds the paste
};
const PasteCase paste_cases[] = {
    {"player pasted", false, "", true},
    {"player undone", false, "<Ctrl+Z>", false},
    {"player undone and redone", false, "<Ctrl+Z> <Ctrl+Y>", true},
    {"club pasted", true, "", true},
    {"club undone on the list", true, "<Ctrl+Z>", false},
    {"club undone on its team screen", true, "<Enter> <Ctrl+Z> <Esc>", false},
    {"club undone and redone on the list", true, "<Ctrl+Z> <Ctrl+Y>", true},
};

TEST(ClipboardSession, WhatIsCopiedInOneCountryIsPastedInAnotherUndoneAndSaved) {
  for (const PasteCase& c : paste_cases) {
    test_support::DemoRun run;
    const std::string from = read_file(run.dir / "team.000");
    const Country to = country(run, "team.013");
    ASSERT_NE(from[club_at(12) + 25], to.bytes[club_at(2) + 25]) << "the divisions differ";
    const std::string copy = c.club ? "<Down*12> <Ctrl+C>" : "<Enter> <Down*2> <Ctrl+C> <Esc>";
    const std::string paste = c.club ? "<Down*2> <Ctrl+V> " + std::string(c.after_paste)
                                     : "<Down> <Enter> <Down*5> <Left*4> <Ctrl+V> " + std::string(c.after_paste) + " <Esc>";
    run.keys(script(copy, paste), {"--trace", (run.dir / "trace.txt").string()});
    ASSERT_EQ(run.result.exit_code, 0) << c.name << run.result.out;

    const auto edit = [&](std::string& bytes) {
      if (!c.pasted) return;
      if (c.club) {
        move_club(bytes, 2, from, 12);
      } else {
        move_player(bytes, player_at(1, 5), from, player_at(0, 2));
      }
    };
    const std::string expected = save_of_013(to, edit);
    EXPECT_EQ(expected != save_of_013(to, [](std::string&) {}), c.pasted) << c.name << ": the paste shows";
    EXPECT_EQ(read_file(run.dir / "team.x13"), expected) << c.name;
    EXPECT_EQ(read_file(run.dir / "team.013"), to.bytes) << c.name;

    const std::string note = c.club ? "Pasted: " + name_at(from, club_at(12) + 5, 17) + " over " +
                                          name_at(to.bytes, club_at(2) + 5, 17)
                                    : "Pasted: " + name_at(from, player_at(0, 2) + 3, 23) + " over " +
                                          name_at(to.bytes, player_at(1, 5) + 3, 23);
    bool shown = false;
    for (const std::string& line : test_support::read_lines(run.dir / "trace.txt"))
      shown = shown || line == "text 0 471 7 h 1 \"" + note.substr(0, 46) + "\"";
    EXPECT_TRUE(shown) << c.name << ": " << note;
  }
}

}  // namespace
