// The keyboard buffer between a backend's input events and getch: DOS key bytes in the
// order typed, with mouse events (mouse_code) and close requests in their place among them.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

class KeyBuffer {
 public:
  // A keystroke (one byte, or 0 and a scan code) is kept whole or, when the buffer is
  // full, dropped: the BIOS kept 15 keystrokes of two bytes each.
  void push_keystroke(const std::vector<unsigned char>& bytes);
  // A mouse event always finds room, and takes a byte's room while it waits.
  void push_mouse(int code) { entries_.push_back(code); }
  // A close request always finds room.
  void push_close_request() { entries_.push_back(close_request); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  // The next byte or mouse code, or std::nullopt for a close request. The buffer must not
  // be empty.
  std::optional<int> pop();

 private:
  static constexpr int close_request = -1;
  static constexpr std::size_t capacity_bytes = 30;
  std::size_t key_bytes() const;
  std::deque<int> entries_;
};

}  // namespace platform
