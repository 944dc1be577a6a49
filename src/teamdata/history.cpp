/*
 * The back of each list is its top: undo and redo shift one change from one top to the other.
 */
#include "teamdata/history.h"

#include <utility>

namespace teamdata {

void record_change(History& history, Change change) {
  history.undone.clear();
  history.done.push_back(std::move(change));
  while (history.done.size() > history_limit) history.done.pop_front();
}

const Change* take_back(History& history) {
  if (history.done.empty()) return nullptr;
  history.undone.push_back(std::move(history.done.back()));
  history.done.pop_back();
  // The pointer leads into `undone` and holds only until that list next changes, as a push may
  // reallocate it.
  return &history.undone.back();
}

const Change* take_again(History& history) {
  if (history.undone.empty()) return nullptr;
  history.done.push_back(std::move(history.undone.back()));
  history.undone.pop_back();
  return &history.done.back();
}

}  // namespace teamdata
