// Sections: [named keys] [keypad operators] [keypad] [entry points]
#include "backends/sdl/sdl_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/cp437.h"
#include "platform/key_codes.h"

namespace platform {
namespace {

// [named keys] SDL's codes of the keys the editor knows by name (platform/key_codes.h).
struct NamedKey {
  SDL_Keycode key;
  Key name;
};

constexpr std::array named_keys{
    NamedKey{SDLK_UP, Key::up},           NamedKey{SDLK_DOWN, Key::down},
    NamedKey{SDLK_LEFT, Key::left},       NamedKey{SDLK_RIGHT, Key::right},
    NamedKey{SDLK_HOME, Key::home},       NamedKey{SDLK_END, Key::end},
    NamedKey{SDLK_PAGEUP, Key::page_up},  NamedKey{SDLK_PAGEDOWN, Key::page_down},
    NamedKey{SDLK_INSERT, Key::insert},   NamedKey{SDLK_DELETE, Key::del},
    NamedKey{SDLK_F1, Key::f1},           NamedKey{SDLK_F2, Key::f2},
    NamedKey{SDLK_F3, Key::f3},           NamedKey{SDLK_F4, Key::f4},
    NamedKey{SDLK_F5, Key::f5},           NamedKey{SDLK_F6, Key::f6},
    NamedKey{SDLK_F7, Key::f7},           NamedKey{SDLK_F8, Key::f8},
    NamedKey{SDLK_F9, Key::f9},           NamedKey{SDLK_F10, Key::f10},
    NamedKey{SDLK_F12, Key::f12},         NamedKey{SDLK_RETURN, Key::enter},
    NamedKey{SDLK_KP_ENTER, Key::enter},  NamedKey{SDLK_ESCAPE, Key::escape},
    NamedKey{SDLK_BACKSPACE, Key::backspace}, NamedKey{SDLK_TAB, Key::tab},
};

// [keypad operators] They give their character whether NumLock is on or not, so the key
// press decides, and the text input some systems report for them as well is dropped.
struct OperatorKey {
  SDL_Keycode key;
  unsigned char byte;
};

constexpr std::array operator_keys{
    OperatorKey{SDLK_KP_PLUS, '+'},
    OperatorKey{SDLK_KP_MINUS, '-'},
    OperatorKey{SDLK_KP_MULTIPLY, '*'},
    OperatorKey{SDLK_KP_DIVIDE, '/'},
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
  if (const auto* named = find_key(named_keys, key)) return {key_bytes(named->name, ctrl)};
  if (const auto* op = find_key(operator_keys, key)) return {{op->byte}, true};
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
