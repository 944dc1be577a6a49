// The saved file built from the loaded bytes: refused when the bytes cannot take the
// loaded clubs.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "teamdata/teamfile.h"

namespace {

using namespace teamdata_test;
using teamdata::Country;

TEST(SavedFile, RefusesBytesThatCannotTakeTheLoadedClubs) {
  struct Case {
    const char* land;
    int16_t premier;
    Bytes source;
    int loaded;
    const char* error;
  };
  // patterned_file takes the number of records and then the count byte. With 16 clubs loaded, a
  // count of 15 is refused as fewer clubs, while a count of 16 over 15 records is too short. For
  // England the count byte 7 plays no part: 93 records are needed, whichever half is loaded.
  const Case cases[] = {
      {"team.000", 1, Bytes{0xA5}, 0, teamdata::too_short_reason},
      {"team.000", 1, patterned_file(15, 15), 16, teamdata::fewer_clubs_reason},
      {"team.000", 1, patterned_file(15, 16), 16, teamdata::too_short_reason},
      {"team.008", 1, patterned_file(92, 7), 44, teamdata::too_short_reason},
      {"team.008", 0, patterned_file(93, 7), 49, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.land) + " " + std::to_string(c.loaded));
    Country state = state_named(c.land);
    state.premier = c.premier;
    state.aantalclubs = static_cast<uint8_t>(c.loaded);
    const teamdata::SavedFile saved = teamdata::saved_file(state, c.source);
    EXPECT_EQ(saved.error, c.error);
    // Bytes and an error exclude each other: a refusal returns no bytes, and an empty error comes
    // with a file.
    EXPECT_EQ(saved.bytes.empty(), *c.error != '\0');
  }
}

}  // namespace
