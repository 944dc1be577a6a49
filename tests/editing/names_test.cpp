// Name entry on the team screen, started from the key pass as the user starts it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "editing/names.h"
#include "editing_fixture.h"

namespace editing_test {
namespace {

using editing::NameField;
using Trace = std::vector<std::string>;

char* field_of(club_info& c, NameField field, int row) {
  switch (field) {
    case NameField::club: return c.naam;
    case NameField::coach: return c.trainer;
    case NameField::player: break;
  }
  return c.speler[row].naam;
}

// The club as it must be after an entry that stored this text: the text and a zero byte
// written from the first byte, every other byte of the field and the record kept.
club_info after_entry(const club_info& before, NameField field, int row, std::string_view text) {
  club_info expected = before;
  char* bytes = field_of(expected, field, row);
  std::memcpy(bytes, text.data(), text.size());
  bytes[text.size()] = 0;
  return expected;
}

struct NameCase {
  const char* name;
  NameField field;
  int x, y;
  const char* keys;
  const char* stored;
  int x_after;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

const NameCase name_cases[] = {
    {"club name stops at 16 characters", NameField::club, 0, -3,
     "+ abcdefghijklmnopqrst <Enter>", "ABCDEFGHIJKLMNOP", 0},
    {"club name takes digits, blanks and the three signs", NameField::club, 0, -3,
     "<Enter> \"fc 1-2 o'k.\" <Enter>", "FC 1-2 O'K.", 0},
    {"club name entered at once gets the default", NameField::club, 1, -3, "= <Enter>",
     "PT STARS", 1},
    {"club name from the name column leaves it for the nationality", NameField::club, -5, -3,
     "+ x <Enter>", "X", -4},
    {"coach refuses digits", NameField::coach, 0, -2, "<Ctrl+Up> \"j0hn 2nd\" <Enter>",
     "JHN ND", 0},
    {"coach stops at 22 characters", NameField::coach, 0, -2,
     "+ abcdefghijklmnopqrstuvwxy <Enter>", "ABCDEFGHIJKLMNOPQRSTUV", 0},
    {"coach entered at once gets the default", NameField::coach, 0, -2, "<Enter> <Enter>",
     "SIR PT", 0},
    {"coach from the name column leaves it for the nationality", NameField::coach, -5, -2,
     "<Enter> <Enter>", "SIR PT", -4},
    {"player name refuses digits and other signs", NameField::player, -5, 6,
     "+ r2d2 ? ! , <Enter>", "RD", -5},
    {"player name stops at 22 characters", NameField::player, -5, 15,
     "<Enter> abcdefghijklmnopqrstuvwxy <Enter>", "ABCDEFGHIJKLMNOPQRSTUV", -5},
    {"player name entered at once gets the default", NameField::player, -5, 0,
     "<Ctrl+Up> <Enter>", "PT", -5},
    {"backspace at the start does nothing", NameField::player, -5, 1,
     "+ <Backspace> ab <Backspace> c <Enter>", "AC", -5},
    {"erasing everything gives the default", NameField::player, -5, 1,
     "+ ab <Backspace*2> <Enter>", "PT", -5},
    // Left, Right, Home and Delete have the scan codes of K, M, G and S.
    {"an extended key is ignored whole", NameField::player, -5, 3,
     "+ a <Left> <Right> <0x00> <0x47> <0x00> <0x53> <Ctrl+Up> <Up> b <Enter>", "AB", -5},
    {"an extended key is ignored in the club name too", NameField::club, 0, -3,
     "+ 1 <Left> <Right> <0x00> <0x47> <0x00> <0x53> <Enter>", "1", 0},
};

class Names : public testing::TestWithParam<NameCase> {};

TEST_P(Names, StoredTextAndColumn) {
  const NameCase& c = GetParam();
  SCOPED_TRACE(c.name);
  EditorState s = make_state(c.x, c.y);
  const club_info expected = after_entry(s.country.club[0], c.field, c.y, c.stored);
  run_passes(s, c.keys);
  EXPECT_STREQ(field_of(s.country.club[0], c.field, c.y), c.stored);
  EXPECT_TRUE(same_bytes(s.country.club[0], expected));
  EXPECT_EQ(s.cursor.x, c.x_after);
  EXPECT_NE(s.toets, 27);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, Names, testing::ValuesIn(name_cases));

// Escape gives the field back every byte it had before the entry (those behind its zero
// too), leaves the column, and the key pass goes on: the Down after it moves the cursor.
struct CancelCase {
  const char* name;
  NameField field;
  int x, y;
  const char* keys;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

const CancelCase cancel_cases[] = {
    {"club name, from the name column", NameField::club, -5, -3, "+ ab <Esc> <Down>"},
    {"coach, everything erased", NameField::coach, 0, -2, "<Enter> x <Backspace*3> <Esc> <Down>"},
    {"player name at its limit", NameField::player, -5, 4,
     "+ abcdefghijklmnopqrstuvwxyz <Esc> <Down>"},
    {"player name at once", NameField::player, -5, 15, "<Ctrl+Up> <Esc> <Down>"},
};

class NameCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(NameCancel, GivesBackTheOldBytes) {
  const CancelCase& c = GetParam();
  EditorState s = make_state(c.x, c.y);
  const club_info before = s.country.club[0];
  run_passes(s, c.keys);
  EXPECT_TRUE(same_bytes(s.country.club[0], before));
  EXPECT_EQ(s.cursor.x, c.x);
  EXPECT_EQ(s.cursor.y, c.y + 1);
  EXPECT_NE(s.toets, 27);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameCancel, testing::ValuesIn(cancel_cases));

TEST(NameEntry, CancelReturnsNoChange) {
  EditorState s = make_state(-5, 0);
  start_screen("x <Esc> y <Enter>");
  EXPECT_FALSE(editing::name_entry(s, NameField::player));
  EXPECT_TRUE(editing::name_entry(s, NameField::player));
  EXPECT_STREQ(s.country.club[0].speler[0].naam, "Y");
}

// The whole place of the field is cleared, frame and typed text, and the old name drawn.
TEST(NameEntry, CancelTrace) {
  struct {
    NameField field;
    int x, y;
    Trace tail;
  } cases[] = {
      {NameField::club, 0, -3, {"bar 99 0 229 9 0", text_line(100, 1, 7, "CLUB A")}},
      {NameField::coach, 0, -2, {"bar 99 8 275 18 0", text_line(100, 10, 7, "COACH A")}},
      {NameField::player, -5, 2, {"bar 0 117 175 129 0", text_line(1, 120, 7, "PLAYER A02")}},
  };
  for (const auto& c : cases) {
    EditorState s = make_state(c.x, c.y);
    const Trace trace = run_passes(s, "+ x <Esc>");
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(Trace(trace.end() - 2, trace.end()), c.tail) << "field " << static_cast<int>(c.field);
  }
}

// The frame is drawn before every accepted key; refused keys draw nothing.
TEST(NameEntry, ClubNameTrace) {
  EditorState s = make_state(-5, -3);
  Trace trace = run_passes(s, "+ a ? b <Enter>");
  EXPECT_EQ(trace, (Trace{"rect 99 0 228 9 4", "rect 99 0 228 9 0", "bar 99 0 229 9 0",
                          "bar 99 1 229 8 0", "rect 99 0 228 9 7", text_line(100, 1, 7, "A"),
                          "rect 99 0 228 9 7", text_line(100, 1, 7, "AB"), "rect 99 0 228 9 7",
                          text_line(100, 1, 7, "AB")}));
}

TEST(NameEntry, CoachBackspaceTrace) {
  EditorState s = make_state(2, -2);
  Trace trace = run_passes(s, "<Enter> a <Backspace> <Backspace> b <Enter>");
  EXPECT_EQ(trace, (Trace{"rect 99 8 275 18 4", "rect 99 8 275 18 0", "bar 99 8 275 18 0",
                          "bar 99 8 275 18 0", "rect 99 8 275 18 7", text_line(100, 10, 7, "A"),
                          "rect 99 8 275 18 7", "bar 99 8 107 18 0", "rect 99 8 275 18 7",
                          "rect 99 8 275 18 7", text_line(100, 10, 7, "B"), "rect 99 8 275 18 7",
                          text_line(100, 10, 7, "B")}));
}

// The player's name is left to the next row pass; Backspace clears the cell it frees.
TEST(NameEntry, PlayerNameTrace) {
  EditorState s = make_state(-5, 2);
  Trace trace = run_passes(s, "+ x y <Backspace> <Enter>");
  EXPECT_EQ(trace, (Trace{"rect 0 117 175 129 4", "rect 0 117 175 129 0",
                          "bar 0 117 175 129 0", "rect 0 117 175 129 7",
                          text_line(1, 120, 7, "X"), "rect 0 117 175 129 7",
                          text_line(1, 120, 7, "XY"), "rect 0 117 175 129 7",
                          "bar 8 120 16 130 0", "rect 0 117 175 129 7"}));
  EXPECT_STREQ(s.country.club[0].speler[2].naam, "X");
}

}  // namespace
}  // namespace editing_test
