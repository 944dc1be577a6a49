// The history of changes: its bound of the last changes, and redo dropped by a new change.
#include "teamdata/history.h"

#include <gtest/gtest.h>

namespace {

TEST(History, RecordingDropsTheOldestAndWhatThereWasToRedo) {
  teamdata::History h;
  for (int i = 0; i < 1003; ++i) {
    teamdata::Change c;
    c.places[0].y = static_cast<int16_t>(i % 1000);
    teamdata::record_change(h, c);
  }
  ASSERT_EQ(h.done.size(), teamdata::history_limit);
  EXPECT_EQ(h.done.front().places[0].y, 3);
  ASSERT_NE(teamdata::take_back(h), nullptr);
  EXPECT_EQ(h.undone.size(), 1u);
  teamdata::record_change(h, teamdata::Change{});
  EXPECT_TRUE(h.undone.empty());
  EXPECT_EQ(teamdata::take_again(h), nullptr);
}

}  // namespace
