// Places: how FILE:CLUB and FILE:CLUB/SLOT are read, how CLUB is found, and the folding
// that finding names takes.
#include "teams/places.h"

#include <gtest/gtest.h>

#include "teams_fixture.h"

namespace {

// One text and what it should split into. When ok is false the other fields are not compared.
struct PlaceCase {
  const char* text;
  const char* file;
  const char* club;
  int slot;  // -1: a club
  bool ok;
};

TEST(Places, AreSplitIntoFileClubAndSlot) {
  // The colon of a drive letter does not split, and the first one after it does, so "A:B" stays a
  // whole club name. A number behind the '/' is a slot and must be 0..15: "4/16" is an error, not
  // a club of that name.
  const PlaceCase cases[] = {
      {"team.013:4/7", "team.013", "4", 7, true},
      {"team.013:4", "team.013", "4", -1, true},
      {"data/team.013:FC Temignes/15", "data/team.013", "FC Temignes", 15, true},
      {"team.075:BENGAL/CALCUTTA", "team.075", "BENGAL/CALCUTTA", -1, true},  // no number behind the '/'
      {"team.013:A:B", "team.013", "A:B", -1, true},
      {"C:\\games\\team.013:2/0", "C:\\games\\team.013", "2", 0, true},
      {"team.013:4/16", "", "", -1, false},
      {"team.013", "", "", -1, false},
      {"team.013:", "", "", -1, false},
      {":4", "", "", -1, false},
  };
  for (const PlaceCase& c : cases) {
    const teams::ParsedPlace parsed = teams::parse_place(c.text);
    EXPECT_EQ(parsed.error.empty(), c.ok) << c.text << ": " << parsed.error;
    if (!c.ok) continue;
    EXPECT_EQ(parsed.place.file, c.file) << c.text;
    EXPECT_EQ(parsed.place.club, c.club) << c.text;
    // An absent slot becomes -1, the table's mark for a club.
    EXPECT_EQ(parsed.place.slot.value_or(-1), c.slot) << c.text;
  }
}

TEST(Places, FoldCaseAndAccentsOfCodePage437Letters) {
  EXPECT_EQ(teams::lower_text("MÜLLER Ça Ñ É"), "müller ça ñ é");
  // Lower case keeps the accents, the search form drops them too. ß becomes a single s, not two.
  EXPECT_EQ(teams::search_text("MÜLLER Ça Ñ É"), "muller ca n e");
  EXPECT_EQ(teams::search_text("Strauß"), "straus");
}

TEST(Places, AClubIsAnIndexOrANameInAnyCase) {
  // The copy in memory is not const because the name of club 5 is overwritten below; the demo file
  // is not touched.
  teams::Team team = teams_test::loaded(teams_test::demo_dir() / "team.013");
  EXPECT_EQ(teams::clubs_named(team, "2"), std::vector<int>{2});
  EXPECT_EQ(teams::clubs_named(team, "fc galeron"), std::vector<int>{2});
  EXPECT_EQ(teams::clubs_named(team, "20"), std::vector<int>{});  // past the last club, and no name
  // A name with a letter of code page 437 matches in either case.
  std::memcpy(team.bytes.data() + 2 + 684 * 5 + 5, "K\x9aLN\0", 5);
  // The name was written at 2 + 684 * 5 + 5 = 3427, with 9A, the code page's Ü, as its second
  // byte. The query is UTF-8, so a match needs both sides brought to one form.
  EXPECT_EQ(teams::clubs_named(team, "külN"), std::vector<int>{5});
  EXPECT_EQ(teams::find_club(team, "KÜLN"), std::optional<int>{5});
}

TEST(Places, TheEnglandIndexRunsOverBothHalves) {
  const teams::Team england = teams_test::loaded(teams_test::demo_dir() / "team.008");
  EXPECT_EQ(england.records, 93);
  EXPECT_EQ(teams::clubs_named(england, "92"), std::vector<int>{92});
  // The second half begins at index 44, while indexes keep counting through to 92. A file other
  // than England's has no halves and gives an empty text.
  EXPECT_EQ(teams::england_half(england, 43), "first");
  EXPECT_EQ(teams::england_half(england, 44), "second");
  EXPECT_EQ(teams::england_half(teams_test::loaded(teams_test::demo_dir() / "team.013"), 0), "");
}

}  // namespace
