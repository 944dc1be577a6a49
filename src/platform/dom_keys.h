// Keyboard translation of the browser edition: a page's keydown events become the byte
// sequences a DOS program read with getch, the same bytes the window backend gives for the
// same keys. The page only hands the events over; every rule about them is here.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// A keydown as the page reports it: KeyboardEvent.key (the layout's character, "a", "A",
// "£", or a key name, "ArrowUp", "Enter", "F1") and the modifiers held.
struct DomKeyEvent {
  std::string_view key;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The DOS bytes of a key press: one byte, or 0 and a scan code for an extended key; empty
// when the press gives the editor nothing (a lone modifier, a dead key, a character code
// page 437 lacks, the browser's own shortcuts with Meta).
std::vector<unsigned char> dos_bytes(const DomKeyEvent& event);

// Keys the page keeps for itself; they never reach the editor.
enum class PageKey { none, toggle_fullscreen, print_screen };
PageKey page_key(const DomKeyEvent& event);

}  // namespace platform
