// Sections: [extended keys] [plain control keys] [keypad] [text input] [entry points]
#include "platform/sdl_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/cp437.h"

namespace platform {
namespace {

// [extended keys] Keys the BIOS reported as 0 and a scan code; with Ctrl the scan code is
// a different one.
struct ExtendedKey {
  SDL_Keycode key;
  unsigned char scan;
  unsigned char ctrl_scan;
};

constexpr std::array extended_keys{
    ExtendedKey{SDLK_UP, 0x48, 0x8D},       ExtendedKey{SDLK_DOWN, 0x50, 0x91},
    ExtendedKey{SDLK_LEFT, 0x4B, 0x73},     ExtendedKey{SDLK_RIGHT, 0x4D, 0x74},
    ExtendedKey{SDLK_HOME, 0x47, 0x77},     ExtendedKey{SDLK_END, 0x4F, 0x75},
    ExtendedKey{SDLK_PAGEUP, 0x49, 0x84},   ExtendedKey{SDLK_PAGEDOWN, 0x51, 0x76},
    ExtendedKey{SDLK_INSERT, 0x52, 0x92},   ExtendedKey{SDLK_DELETE, 0x53, 0x93},
    ExtendedKey{SDLK_F1, 0x3B, 0x5E},       ExtendedKey{SDLK_F2, 0x3C, 0x5F},
    ExtendedKey{SDLK_F3, 0x3D, 0x60},       ExtendedKey{SDLK_F4, 0x3E, 0x61},
    ExtendedKey{SDLK_F5, 0x3F, 0x62},       ExtendedKey{SDLK_F6, 0x40, 0x63},
    ExtendedKey{SDLK_F7, 0x41, 0x64},       ExtendedKey{SDLK_F8, 0x42, 0x65},
    ExtendedKey{SDLK_F9, 0x43, 0x66},       ExtendedKey{SDLK_F10, 0x44, 0x67},
    ExtendedKey{SDLK_F12, 0x86, 0x8A},
};

// [plain control keys] Keys that give one control byte, whatever the keyboard layout.
// The keypad operators give their character whether NumLock is on or not, so the key
// press decides, and the text input some systems report for them as well is dropped.
struct ControlKey {
  SDL_Keycode key;
  unsigned char byte;
  unsigned char ctrl_byte;
  bool has_text = false;
};

constexpr std::array control_keys{
    ControlKey{SDLK_RETURN, 13, 10},
    ControlKey{SDLK_KP_ENTER, 13, 10},
    ControlKey{SDLK_ESCAPE, 27, 27},
    ControlKey{SDLK_BACKSPACE, 8, 127},
    ControlKey{SDLK_TAB, 9, 9},
    ControlKey{SDLK_KP_PLUS, '+', '+', true},
    ControlKey{SDLK_KP_MINUS, '-', '-', true},
    ControlKey{SDLK_KP_MULTIPLY, '*', '*', true},
    ControlKey{SDLK_KP_DIVIDE, '/', '/', true},
};

// [keypad] With NumLock off the keypad digits are the cursor block; with NumLock on they
// type digits, which arrive as text input.
struct KeypadKey {
  SDL_Keycode key;
  SDL_Keycode cursor_key;
};

constexpr std::array keypad_keys{
    KeypadKey{SDLK_KP_8, SDLK_UP},     KeypadKey{SDLK_KP_2, SDLK_DOWN},
    KeypadKey{SDLK_KP_4, SDLK_LEFT},   KeypadKey{SDLK_KP_6, SDLK_RIGHT},
    KeypadKey{SDLK_KP_7, SDLK_HOME},   KeypadKey{SDLK_KP_1, SDLK_END},
    KeypadKey{SDLK_KP_9, SDLK_PAGEUP}, KeypadKey{SDLK_KP_3, SDLK_PAGEDOWN},
    KeypadKey{SDLK_KP_0, SDLK_INSERT}, KeypadKey{SDLK_KP_PERIOD, SDLK_DELETE},
};

// [text input]


bool ctrl_only(Uint16 modifiers) {
  return (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0;
}

template <typename Table>
auto find_key(const Table& table, SDL_Keycode key) -> decltype(&table[0]) {
  const auto* found = std::find_if(table.begin(), table.end(),
                                   [key](const auto& entry) { return entry.key == key; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

// [entry points]
DosKey dos_key(SDL_Keycode key, Uint16 modifiers) {
  const bool ctrl = ctrl_only(modifiers);
  if (const auto* pad = find_key(keypad_keys, key); pad && (modifiers & KMOD_NUM) == 0) {
    key = pad->cursor_key;
  }
  if (const auto* ext = find_key(extended_keys, key)) {
    return {{0, ctrl ? ext->ctrl_scan : ext->scan}};
  }
  if (const auto* control = find_key(control_keys, key)) {
    return {{ctrl ? control->ctrl_byte : control->byte}, control->has_text};
  }
  // Ctrl+Shift+Z is redo, as Ctrl+Y (25) is.
  if (ctrl && key == SDLK_z && (modifiers & KMOD_SHIFT) != 0) return {{0x19}, true};
  // Ctrl with a letter gives the control codes 1..26; the layout's letter counts.
  if (ctrl && key >= SDLK_a && key <= SDLK_z) {
    return {{static_cast<unsigned char>(key - SDLK_a + 1)}, true};
  }
  return {};
}

std::string dos_text(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    const auto c = common::next_code_point(utf8);
    if (!c) continue;
    // Typed text is never a control byte, even where the code page shows one as a picture.
    const auto byte = common::cp437_from_unicode(*c);
    if (byte && *byte >= 0x20 && *byte != 0x7F) bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

WindowKey window_key(SDL_Keycode key, Uint16 modifiers) {
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  if (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0)) {
    return WindowKey::toggle_fullscreen;
  }
  if (key == SDLK_PRINTSCREEN) return WindowKey::print_screen;
  return WindowKey::none;
}

}  // namespace platform
