// The window backend's key translation, checked without a display.
#include "backends/sdl/sdl_keys.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

namespace {

using platform::dos_key;
using platform::dos_text;
using platform::window_key;
using platform::WindowKey;
using Bytes = std::vector<unsigned char>;

// Runs tables of SDL key codes, modifier masks and UTF-8 text through the window's translation
// functions and compares what comes out. A key press can reach the editor by two routes: dos_key
// gives bytes at once, or it leaves the character to the text input, which dos_text turns into
// code page 437. drops_text ties the two together: it is true where the bytes already answer the
// press, so its text input must not be added. window_key is asked separately, for the keys that
// act on the window itself.
struct KeyCase {
  const char* name;
  SDL_Keycode key;
  Uint16 modifiers;
  Bytes bytes;
  bool drops_text;
};

TEST(SdlKeys, KeyPressesGiveDosBytes) {
  // A zero first byte marks an extended key, and the second tells which one. Ctrl with a letter
  // gives the letter's place in the alphabet, so c is 3 and v is 22, but Ctrl+Shift+Z gives 25,
  // the byte of Ctrl+Y.
  const KeyCase cases[] = {
      {"up", SDLK_UP, KMOD_NONE, {0, 0x48}, false},
      {"down", SDLK_DOWN, KMOD_NONE, {0, 0x50}, false},
      {"left", SDLK_LEFT, KMOD_NONE, {0, 0x4B}, false},
      {"right", SDLK_RIGHT, KMOD_NONE, {0, 0x4D}, false},
      {"ctrl up", SDLK_UP, KMOD_LCTRL, {0, 0x8D}, false},
      {"right ctrl down", SDLK_DOWN, KMOD_RCTRL, {0, 0x91}, false},
      {"shifted up is up", SDLK_UP, KMOD_LSHIFT, {0, 0x48}, false},
      {"enter", SDLK_RETURN, KMOD_NONE, {13}, false},
      {"keypad enter", SDLK_KP_ENTER, KMOD_NUM, {13}, false},
      {"escape", SDLK_ESCAPE, KMOD_NONE, {27}, false},
      {"backspace", SDLK_BACKSPACE, KMOD_NONE, {8}, false},
      {"f1", SDLK_F1, KMOD_NONE, {0, 0x3B}, false},
      {"f10", SDLK_F10, KMOD_NONE, {0, 0x44}, false},
      {"home", SDLK_HOME, KMOD_NONE, {0, 0x47}, false},
      {"end", SDLK_END, KMOD_NONE, {0, 0x4F}, false},
      {"page up", SDLK_PAGEUP, KMOD_NONE, {0, 0x49}, false},
      {"page down", SDLK_PAGEDOWN, KMOD_NONE, {0, 0x51}, false},
      {"insert", SDLK_INSERT, KMOD_NONE, {0, 0x52}, false},
      {"delete", SDLK_DELETE, KMOD_NONE, {0, 0x53}, false},
      {"ctrl a", SDLK_a, KMOD_LCTRL, {1}, true},
      {"ctrl z (undo)", SDLK_z, KMOD_LCTRL, {26}, true},
      {"ctrl y (redo)", SDLK_y, KMOD_LCTRL, {25}, true},
      {"ctrl shift z (redo)", SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, {25}, true},
      {"ctrl c (copy)", SDLK_c, KMOD_LCTRL, {3}, true},
      {"ctrl v (paste)", SDLK_v, KMOD_RCTRL, {22}, true},
      {"keypad plus, numlock off", SDLK_KP_PLUS, KMOD_NONE, {'+'}, true},
      {"keypad plus, numlock on", SDLK_KP_PLUS, KMOD_NUM, {'+'}, true},
      {"keypad minus, numlock off", SDLK_KP_MINUS, KMOD_NONE, {'-'}, true},
      {"keypad 8, numlock off, is up", SDLK_KP_8, KMOD_NONE, {0, 0x48}, false},
      {"keypad 2 with ctrl, numlock off", SDLK_KP_2, KMOD_LCTRL, {0, 0x91}, false},
      {"keypad period, numlock off, is delete", SDLK_KP_PERIOD, KMOD_NONE, {0, 0x53}, false},
      // Printable keys wait for their text input; modifiers alone give nothing.
      {"keypad 8, numlock on", SDLK_KP_8, KMOD_NUM, {}, false},
      {"letter", SDLK_a, KMOD_NONE, {}, false},
      {"shifted letter", SDLK_a, KMOD_LSHIFT, {}, false},
      {"plus on the main row", SDLK_EQUALS, KMOD_LSHIFT, {}, false},
      {"ctrl alt letter (AltGr)", SDLK_e, KMOD_LCTRL | KMOD_LALT, {}, false},
      {"shift alone", SDLK_LSHIFT, KMOD_LSHIFT, {}, false},
      {"ctrl alone", SDLK_LCTRL, KMOD_LCTRL, {}, false},
  };
  for (const auto& c : cases) {
    const auto key = dos_key(c.key, c.modifiers);
    EXPECT_EQ(key.bytes, c.bytes) << c.name;
    // Keypad plus already has '+' in its bytes; with the flag false, its text input would type a
    // second one.
    EXPECT_EQ(key.drops_text, c.drops_text) << c.name;
  }
}

TEST(SdlKeys, TextInputBecomesCodePage437) {
  // A character without a form is left out and the rest of the string still counts. The emoji
  // literal is split before its b, which the hex escape would otherwise take as another digit.
  const struct {
    const char* utf8;
    std::string bytes;
  } cases[] = {
      {"+", "+"},
      {"A", "A"},
      {" ", " "},
      {"Ü", "\x9A"},
      {"£", "\x9C"},
      {"Ab+é", "Ab+\x82"},
      {"€", ""},                 // no form in the code page
      {"a\xF0\x9F\x98\x80" "b", "ab"},  // nor has an emoji
      {"\x01\x7F", ""},          // controls are not typed text
      {"⌂", ""},                 // nor is the picture the code page shows for 0x7F
      {"\xC3", ""},              // cut-off sequence
      {"\xC0\xAF", ""},          // overlong "/"
      {"\xED\xA0\x80", ""},      // surrogate
      {"\x9A" "x", "x"},         // stray continuation byte
  };
  for (const auto& c : cases) EXPECT_EQ(dos_text(c.utf8), c.bytes) << c.utf8;
}

// Every printable byte of the code page comes back from its character, checked against the
// C library's own code page 437 table.
TEST(SdlKeys, EveryPrintableCodePageCharacterCanBeTyped) {
  // The target encoding comes first and the source second, so this handle turns code page bytes
  // into UTF-8.
  iconv_t to_utf8 = iconv_open("UTF-8", "IBM437");
  ASSERT_NE(to_utf8, reinterpret_cast<iconv_t>(-1));
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    // dos_text gives nothing for the picture of 0x7F, as the table above expects.
    if (byte == 0x7F) continue;
    char in = static_cast<char>(byte);
    char out[8] = {};
    // iconv moves both pointers and lowers both counts, so they are set afresh for each byte.
    char* in_p = &in;
    char* out_p = out;
    size_t in_left = 1;
    size_t out_left = sizeof out;
    ASSERT_NE(iconv(to_utf8, &in_p, &in_left, &out_p, &out_left), static_cast<size_t>(-1));
    // out_p stands just behind the last byte written: 0x9A gives the two bytes of Ü, which must
    // come back as the single 0x9A.
    EXPECT_EQ(dos_text(std::string(out, out_p)), std::string(1, in)) << "byte " << byte;
  }
  iconv_close(to_utf8);
}

TEST(SdlKeys, WindowKeepsFullscreenAndPrintScreenKeys) {
  // Alt turns either Enter key into the fullscreen switch; Ctrl does not.
  const struct {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    WindowKey expected;
  } cases[] = {
      {"f11", SDLK_F11, KMOD_NONE, WindowKey::toggle_fullscreen},
      {"alt enter", SDLK_RETURN, KMOD_LALT, WindowKey::toggle_fullscreen},
      {"alt keypad enter", SDLK_KP_ENTER, KMOD_RALT, WindowKey::toggle_fullscreen},
      {"print screen", SDLK_PRINTSCREEN, KMOD_NONE, WindowKey::print_screen},
      {"shift print screen", SDLK_PRINTSCREEN, KMOD_LSHIFT, WindowKey::print_screen},
      {"enter", SDLK_RETURN, KMOD_NONE, WindowKey::none},
      {"ctrl enter", SDLK_RETURN, KMOD_LCTRL, WindowKey::none},
      {"f10", SDLK_F10, KMOD_NONE, WindowKey::none},
      {"letter", SDLK_p, KMOD_NONE, WindowKey::none},
  };
  for (const auto& c : cases) EXPECT_EQ(window_key(c.key, c.modifiers), c.expected) << c.name;
}

}  // namespace
