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
  bool shift = false;
};

// The DOS bytes of a key press: one byte, or 0 and a scan code for an extended key; empty
// when the press gives the editor nothing (a lone modifier, a dead key, a character code
// page 437 lacks, the browser's own shortcuts with Meta). Ctrl+Shift+Z is redo as Ctrl+Y
// is; Meta (a Mac's Command key) with Z, Shift+Z or Y gives what Ctrl does.
std::vector<unsigned char> dos_bytes(const DomKeyEvent& event);

// Keys the page keeps for itself; they never reach the editor.
enum class PageKey { none, toggle_fullscreen, print_screen };
PageKey page_key(const DomKeyEvent& event);

// Keys the page leaves to the browser while the canvas has the focus: Tab (the focus moves
// on), reload, the developer tools, zoom, and the shortcuts of the address bar, find, tabs
// and windows. The editor uses none of them.
bool browser_key(const DomKeyEvent& event);

}  // namespace platform
