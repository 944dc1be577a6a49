#include "platform/key_codes.h"

#include <array>
#include <cstddef>

#include "platform/keys.h"

namespace platform {
namespace {

// Extended keys were reported by the BIOS as 0 and a scan code, a different one with Ctrl;
// the others give one byte.
struct KeyCode {
  Key key;
  bool extended;
  unsigned char byte;
  unsigned char ctrl_byte;
};

constexpr std::array key_codes{
    KeyCode{Key::up, true, keys::up, keys::ctrl_up},
    KeyCode{Key::down, true, keys::down, keys::ctrl_down},
    KeyCode{Key::left, true, keys::left, 0x73},
    KeyCode{Key::right, true, keys::right, 0x74},
    KeyCode{Key::home, true, 0x47, 0x77},
    KeyCode{Key::end, true, 0x4F, 0x75},
    KeyCode{Key::page_up, true, 0x49, 0x84},
    KeyCode{Key::page_down, true, 0x51, 0x76},
    KeyCode{Key::insert, true, 0x52, 0x92},
    KeyCode{Key::del, true, 0x53, 0x93},
    KeyCode{Key::f1, true, 0x3B, 0x5E},
    KeyCode{Key::f2, true, 0x3C, 0x5F},
    KeyCode{Key::f3, true, 0x3D, 0x60},
    KeyCode{Key::f4, true, 0x3E, 0x61},
    KeyCode{Key::f5, true, 0x3F, 0x62},
    KeyCode{Key::f6, true, 0x40, 0x63},
    KeyCode{Key::f7, true, 0x41, 0x64},
    KeyCode{Key::f8, true, 0x42, 0x65},
    KeyCode{Key::f9, true, 0x43, 0x66},
    KeyCode{Key::f10, true, 0x44, 0x67},
    KeyCode{Key::f12, true, 0x86, 0x8A},
    KeyCode{Key::enter, false, keys::enter, 10},
    KeyCode{Key::escape, false, keys::escape, keys::escape},
    KeyCode{Key::backspace, false, keys::backspace, 127},
    KeyCode{Key::tab, false, 9, 9},
};

// The table lists the keys in the order of their enum, so a key is its own index.
constexpr bool in_enum_order() {
  for (std::size_t i = 0; i < key_codes.size(); ++i)
    if (static_cast<std::size_t>(key_codes[i].key) != i) return false;
  return key_codes.size() == static_cast<std::size_t>(Key::tab) + 1;
}
static_assert(in_enum_order());

}  // namespace

std::vector<unsigned char> key_bytes(Key key, bool ctrl) {
  const KeyCode& code = key_codes[static_cast<std::size_t>(key)];
  const unsigned char byte = ctrl ? code.ctrl_byte : code.byte;
  if (code.extended) return {keys::extended, byte};
  return {byte};
}

}  // namespace platform
