// The edits of the open country, for undo and redo. A change keeps every club it touched as
// it was before and after, so taking it back or doing it again is a plain copy; the
// history is strictly last in, first out, so a club's "before" is always what the records
// hold once every later change is undone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "teamdata/records.h"

namespace teamdata {

// What kind of edit a change was; the field is where its cursor stood (for a club pasted
// on the club list: the club, at column and row 0).
enum class ChangeKind : uint8_t { value, swap, price, player_paste, club_paste };

// A field of the team screen: club, and the cursor column and row of its grid.
struct Place {
  int16_t club = 0;
  int16_t x = 0;
  int16_t y = 0;
};

struct ClubPatch {
  int16_t club;
  club_info before, after;
};

struct Change {
  ChangeKind kind = ChangeKind::value;
  // The changed fields, the one the cursor was on first; a swap has its other slot second.
  std::array<Place, 2> places{};
  int places_count = 1;
  std::array<ClubPatch, 2> patches{};
  int patches_count = 0;
  int16_t cheated_before = 0, cheated_after = 0;
};

// The oldest changes are dropped beyond this.
constexpr std::size_t history_limit = 1000;

struct History {
  std::deque<Change> done;     // oldest first
  std::vector<Change> undone;  // the next to redo last
};

// Adds a change to the history, dropping the oldest beyond the limit and everything there
// is to redo.
void record_change(History& history, Change change);
// Moves the last change to the redo list and returns it (nothing when there is none); the
// caller puts its "before" into the records.
const Change* take_back(History& history);
// Moves the next change to redo back to the history and returns it; the caller puts its
// "after" into the records.
const Change* take_again(History& history);

}  // namespace teamdata
