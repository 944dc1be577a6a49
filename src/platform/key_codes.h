// The keys the editor knows by name and the DOS bytes each gives, with and without Ctrl:
// one table that every backend's translation reads (a window's key press, a page's
// keydown), so the same key gives the same bytes whatever delivers it.
#pragma once

#include <vector>

namespace platform {

// A key by what it is, not by any backend's code for it.
enum class Key : unsigned char {
  up, down, left, right, home, end, page_up, page_down, insert, del,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f12,
  enter, escape, backspace, tab,
};

// The bytes getch gives for a press of KEY, Ctrl held or not: 0 and a scan code for an
// extended key, one control byte for the others.
std::vector<unsigned char> key_bytes(Key key, bool ctrl);

}  // namespace platform
