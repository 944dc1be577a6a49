// Keyboard translation of the window backend: SDL key presses and text input become the
// byte sequences a DOS program read with getch. This is the only place keys are translated;
// the editor sees nothing but these bytes.
#pragma once

// Named from the system include directory, so code without SDL's own include path (the key
// tests) can use this header.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What one key press gives the editor by itself.
struct DosKey {
  // One byte, or 0 and a scan code for an extended key; empty when the press gives nothing
  // (a printable key, whose character arrives as text input, or a lone modifier).
  std::vector<unsigned char> bytes;
  // The text input SDL reports for the same press must be dropped: the press already gave
  // its bytes (Ctrl with a letter, the keypad operators).
  bool drops_text = false;
};

// The DOS bytes of a key press with the modifier state at that moment.
DosKey dos_key(SDL_Keycode key, Uint16 modifiers);

// Text input (UTF-8) as code-page-437 bytes. Characters outside the printable range of the
// code page (controls, and everything it has no form for) are dropped, as is broken UTF-8.
std::string dos_text(std::string_view utf8);

// Keys the window keeps for itself; they never reach the editor.
enum class WindowKey { none, toggle_fullscreen, print_screen };
WindowKey window_key(SDL_Keycode key, Uint16 modifiers);

}  // namespace platform
