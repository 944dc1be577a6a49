// The editor's delays add up on a timeline of their own: the time spent drawing and
// presenting between short delays is taken from the next wait instead of added to it, so an
// animation of many 1 ms steps takes as long as its steps add up to. A backend keeps one
// timeline on its own clock (a steady clock's time points, or milliseconds as a number)
// and waits until the moment each delay returns.
#pragma once

namespace platform {

// A delay that starts this soon after the end of the previous one continues the timeline;
// after a longer pause (drawing a screen, waiting for a key) it starts afresh.
constexpr int timeline_slack_ms = 50;

// Time: the clock's moments; Duration: its spans, made from a number of milliseconds.
template <typename Time, typename Duration>
class DelayTimeline {
 public:
  // A delay of ms milliseconds (none when negative) asked for at now: the moment it ends.
  Time add(Time now, int ms) {
    if (now - end_ > Duration(timeline_slack_ms)) end_ = now;
    end_ += Duration(ms < 0 ? 0 : ms);
    return end_;
  }

 private:
  Time end_{};
};

}  // namespace platform
