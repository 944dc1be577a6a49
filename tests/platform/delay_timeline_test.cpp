// The delays' own timeline, which the window and the page both wait on.
#include "platform/delay_timeline.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The steps run on one timeline, so their order matters: a delay starts at the end the previous
// row gives. The last two rows sit on either side of the limit, with now exactly the slack past
// the end 1016, then one more than the slack past 1020.
TEST(DelayTimeline, ShortStepsAddUpAndAPauseStartsAfresh) {
  const struct {
    const char* what;
    double now;
    int ms;
    double end;
  } steps[] = {
      {"the first delay starts now", 1000, 10, 1010},
      {"drawing took 3 ms: the next delay starts at the end of the last", 1013, 1, 1011},
      {"a delay begun late still ends on the timeline", 1030, 5, 1016},
      {"a negative delay lasts nothing", 1016, -20, 1016},
      {"just within the slack", 1016 + timeline_slack_ms, 4, 1020},
      {"a pause longer than the slack starts afresh", 1021 + timeline_slack_ms, 4, 1025 + timeline_slack_ms},
  };
  DelayTimeline<double, double> timeline;
  for (const auto& step : steps) EXPECT_EQ(timeline.add(step.now, step.ms), step.end) << step.what;
}

}  // namespace
}  // namespace platform
