// The browser edition's key translation: a page's keydown gives the editor the same DOS
// bytes as the same key press in the window.
#include "backends/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/sdl_keys.h"

namespace {

using platform::dos_bytes;
using platform::DomKeyEvent;
using platform::page_key;
using platform::PageKey;
using Bytes = std::vector<unsigned char>;

// The window's bytes for a key press, with the text input it reports for that press.
Bytes window_bytes(SDL_Keycode key, Uint16 modifiers, const char* text) {
  // The two routes of a window key press are joined here: first the bytes of the press itself,
  // then those of its text input unless the press drops it.
  const platform::DosKey press = platform::dos_key(key, modifiers);
  Bytes bytes = press.bytes;
  // Keypad plus is given "+" as text too, but dos_key already supplies that byte and sets
  // drops_text, so the result holds one '+'. A null text means that no text input came.
  if (!press.drops_text && text) {
    // One character can be several UTF-8 bytes but one code page byte: the two bytes of £ add the
    // single byte 0x9C.
    for (char c : platform::dos_text(text)) bytes.push_back(static_cast<unsigned char>(c));
  }
  return bytes;
}

// Pairs a page event with the window key press that must give equal bytes. The flags after the
// key's name in a DomKeyEvent are ctrl, alt, meta and shift, in that order, and those left out are
// false.
struct SameKey {
  const char* name;
  DomKeyEvent page;
  SDL_Keycode key;
  Uint16 modifiers;
  const char* text;  // the window's text input for the press, if any
};

TEST(DomKeys, KeysGiveTheWindowsBytes) {
  // The Command rows are compared with Ctrl presses of the window, since undo and redo must give
  // the same bytes on a Mac. The AltGr row has ctrl and alt both set and must still type "@", not
  // a control byte. For the euro sign and a lone shift, agreement means that both sides give
  // nothing.
  const SameKey cases[] = {
      {"up", {"ArrowUp"}, SDLK_UP, KMOD_NONE, nullptr},
      {"down", {"ArrowDown"}, SDLK_DOWN, KMOD_NONE, nullptr},
      {"left", {"ArrowLeft"}, SDLK_LEFT, KMOD_NONE, nullptr},
      {"right", {"ArrowRight"}, SDLK_RIGHT, KMOD_NONE, nullptr},
      {"ctrl up", {"ArrowUp", true}, SDLK_UP, KMOD_LCTRL, nullptr},
      {"ctrl down", {"ArrowDown", true}, SDLK_DOWN, KMOD_LCTRL, nullptr},
      {"ctrl left", {"ArrowLeft", true}, SDLK_LEFT, KMOD_LCTRL, nullptr},
      {"home", {"Home"}, SDLK_HOME, KMOD_NONE, nullptr},
      {"page down", {"PageDown"}, SDLK_PAGEDOWN, KMOD_NONE, nullptr},
      {"delete", {"Delete"}, SDLK_DELETE, KMOD_NONE, nullptr},
      {"f1", {"F1"}, SDLK_F1, KMOD_NONE, nullptr},
      {"ctrl f10", {"F10", true}, SDLK_F10, KMOD_LCTRL, nullptr},
      {"f12", {"F12"}, SDLK_F12, KMOD_NONE, nullptr},
      {"enter", {"Enter"}, SDLK_RETURN, KMOD_NONE, nullptr},
      {"ctrl enter", {"Enter", true}, SDLK_RETURN, KMOD_LCTRL, nullptr},
      {"escape", {"Escape"}, SDLK_ESCAPE, KMOD_NONE, nullptr},
      {"backspace", {"Backspace"}, SDLK_BACKSPACE, KMOD_NONE, nullptr},
      {"ctrl backspace", {"Backspace", true}, SDLK_BACKSPACE, KMOD_LCTRL, nullptr},
      {"tab", {"Tab"}, SDLK_TAB, KMOD_NONE, nullptr},
      {"space", {" "}, SDLK_SPACE, KMOD_NONE, " "},
      {"a", {"a"}, SDLK_a, KMOD_NONE, "a"},
      {"shift n", {"N"}, SDLK_n, KMOD_LSHIFT, "N"},
      {"digit", {"7"}, SDLK_7, KMOD_NONE, "7"},
      {"plus", {"+"}, SDLK_EQUALS, KMOD_LSHIFT, "+"},
      {"minus", {"-"}, SDLK_MINUS, KMOD_NONE, "-"},
      {"keypad plus", {"+"}, SDLK_KP_PLUS, KMOD_NUM, "+"},
      {"keypad minus", {"-"}, SDLK_KP_MINUS, KMOD_NONE, nullptr},
      {"pound", {"\xC2\xA3"}, SDLK_3, KMOD_LSHIFT, "\xC2\xA3"},
      {"u umlaut", {"\xC3\x9C"}, SDLK_u, KMOD_LSHIFT, "\xC3\x9C"},
      {"ctrl z", {"z", true}, SDLK_z, KMOD_LCTRL, nullptr},
      {"ctrl c", {"c", true}, SDLK_c, KMOD_LCTRL, nullptr},
      {"ctrl v", {"v", true}, SDLK_v, KMOD_LCTRL, nullptr},
      {"ctrl shift y", {"Y", true}, SDLK_y, KMOD_LCTRL | KMOD_LSHIFT, nullptr},
      {"ctrl shift z, redo", {"Z", true, false, false, true}, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, nullptr},
      {"command z, undo on a Mac", {"z", false, false, true}, SDLK_z, KMOD_LCTRL, nullptr},
      {"command shift z, redo on a Mac", {"Z", false, false, true, true}, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, nullptr},
      {"command y, redo on a Mac", {"y", false, false, true}, SDLK_y, KMOD_LCTRL, nullptr},
      {"alt gr at sign", {"@", true, true}, SDLK_q, KMOD_RALT | KMOD_LCTRL, "@"},
      {"euro sign, not in code page 437", {"\xE2\x82\xAC"}, SDLK_e, KMOD_RALT, "\xE2\x82\xAC"},
      {"lone shift", {"Shift"}, SDLK_LSHIFT, KMOD_LSHIFT, nullptr},
  };
  for (const SameKey& c : cases) {
    EXPECT_EQ(dos_bytes(c.page), window_bytes(c.key, c.modifiers, c.text)) << c.name;
  }
}

TEST(DomKeys, KeysOfThePageOnlyGiveNothing) {
  // Names such as "Dead" or "CapsLock" are longer than one character and must not be typed as
  // letters. "c" with meta gives nothing here, while z and y with meta are undo and redo in the
  // table above.
  const DomKeyEvent nothing[] = {
      {"Dead"}, {"Unidentified"}, {"Control", true}, {"CapsLock"}, {"AltGraph"},
      {"c", false, false, true},  // Meta with a letter: the browser's shortcut
      {"\x01"},                   // a control character is never typed text
  };
  for (const DomKeyEvent& event : nothing) EXPECT_EQ(dos_bytes(event), Bytes{}) << event.key;
}

TEST(DomKeys, ThePageKeepsPrintScreenAndFullscreen) {
  // A key that page_key claims must also give no bytes, or one press would both act on the page
  // and reach the editor. Enter shows the split: alone it is none here and goes to the editor,
  // with alt it switches fullscreen.
  EXPECT_EQ(page_key({"PrintScreen"}), PageKey::print_screen);
  EXPECT_EQ(page_key({"F11"}), PageKey::toggle_fullscreen);
  EXPECT_EQ(page_key({"Enter", false, true}), PageKey::toggle_fullscreen);
  EXPECT_EQ(page_key({"Enter"}), PageKey::none);
  // The type is spelled out for each element because a range-for can't deduce one from nested
  // braces.
  for (const DomKeyEvent& event : {DomKeyEvent{"PrintScreen"}, DomKeyEvent{"F11"}, DomKeyEvent{"Enter", false, true}}) {
    EXPECT_EQ(dos_bytes(event), Bytes{}) << event.key;
  }
}

TEST(DomKeys, TheBrowserKeepsItsShortcuts) {
  struct Case {
    DomKeyEvent event;
    bool browser;
  };
  // Ctrl with a letter is left to the browser except for z and y, which the editor needs for undo
  // and redo. Plus and minus are the browser's only with ctrl; alone they are typed. AltGr reports
  // ctrl and alt together, so ctrl by itself isn't enough to call "@" a shortcut.
  const Case cases[] = {
      {{"Tab"}, true},
      {{"Tab", false, false, false, true}, true},  // Shift+Tab
      {{"F5"}, true},
      {{"F12"}, true},
      {{"+", true}, true},
      {{"=", true}, true},
      {{"-", true}, true},
      {{"0", true}, true},
      {{"l", true}, true},
      {{"f", true}, true},
      {{"r", true}, true},
      {{"t", true}, true},
      {{"n", true}, true},
      {{"w", true}, true},
      {{"I", true, false, false, true}, true},   // Ctrl+Shift+I, the developer tools
      {{"c", false, false, true}, true},         // Command+C
      {{"Z", true, false, false, true}, false},  // redo
      {{"z", true}, false},
      {{"y", true}, false},
      {{"z", false, false, true}, false},  // undo on a Mac
      {{"ArrowUp", true}, false},
      {{"+"}, false},
      {{"-"}, false},
      {{"@", true, true}, false},  // AltGr
      {{"Escape"}, false},
      {{"F1"}, false},
  };
  for (const Case& c : cases) {
    // The modifiers are added to the message because several rows share a key: "z ctrl" and "z
    // meta" would otherwise read the same.
    EXPECT_EQ(platform::browser_key(c.event), c.browser)
        << c.event.key << (c.event.ctrl ? " ctrl" : "") << (c.event.meta ? " meta" : "") << (c.event.shift ? " shift" : "");
  }
}

}  // namespace
