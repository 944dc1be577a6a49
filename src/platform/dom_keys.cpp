// Sections: [extended keys] [control keys] [characters] [browser keys] [entry points]
#include "platform/dom_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/cp437.h"
#include "platform/keys.h"

namespace platform {
namespace {

// [extended keys] Keys the BIOS reported as 0 and a scan code; with Ctrl the scan code is
// a different one. With NumLock off the keypad's digits already arrive under these names.
struct ExtendedKey {
  std::string_view key;
  unsigned char scan;
  unsigned char ctrl_scan;
};

constexpr std::array extended_keys{
    ExtendedKey{"ArrowUp", keys::up, keys::ctrl_up},
    ExtendedKey{"ArrowDown", keys::down, keys::ctrl_down},
    ExtendedKey{"ArrowLeft", keys::left, 0x73},
    ExtendedKey{"ArrowRight", keys::right, 0x74},
    ExtendedKey{"Home", 0x47, 0x77},
    ExtendedKey{"End", 0x4F, 0x75},
    ExtendedKey{"PageUp", 0x49, 0x84},
    ExtendedKey{"PageDown", 0x51, 0x76},
    ExtendedKey{"Insert", 0x52, 0x92},
    ExtendedKey{"Delete", 0x53, 0x93},
    ExtendedKey{"F1", 0x3B, 0x5E},
    ExtendedKey{"F2", 0x3C, 0x5F},
    ExtendedKey{"F3", 0x3D, 0x60},
    ExtendedKey{"F4", 0x3E, 0x61},
    ExtendedKey{"F5", 0x3F, 0x62},
    ExtendedKey{"F6", 0x40, 0x63},
    ExtendedKey{"F7", 0x41, 0x64},
    ExtendedKey{"F8", 0x42, 0x65},
    ExtendedKey{"F9", 0x43, 0x66},
    ExtendedKey{"F10", 0x44, 0x67},
    ExtendedKey{"F12", 0x86, 0x8A},
};

// [control keys] Keys that give one control byte, whatever the keyboard layout.
struct ControlKey {
  std::string_view key;
  unsigned char byte;
  unsigned char ctrl_byte;
};

constexpr std::array control_keys{
    ControlKey{"Enter", keys::enter, 10},
    ControlKey{"Escape", keys::escape, keys::escape},
    ControlKey{"Backspace", keys::backspace, 127},
    ControlKey{"Tab", 9, 9},
};

template <typename Table>
auto find_key(const Table& table, std::string_view key) -> decltype(&table[0]) {
  const auto* found = std::find_if(table.begin(), table.end(),
                                   [key](const auto& entry) { return entry.key == key; });
  return found == table.end() ? nullptr : &*found;
}

// [characters] A key that types a character names it: exactly one code point. (Key names
// such as "Shift" or "Dead" are longer words.)
std::optional<char32_t> single_character(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(key[0]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                      : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || key.size() != length) return std::nullopt;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto part = static_cast<unsigned char>(key[i]);
    if ((part & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (part & 0x3F);
  }
  return c;
}

// A Mac's Command key stands for Ctrl in undo (Z) and redo (Shift+Z, Y).
bool mac_undo_key(const DomKeyEvent& event) {
  return event.meta && !event.ctrl && !event.alt && event.key.size() == 1 &&
         std::string_view("zZyY").find(event.key[0]) != std::string_view::npos;
}

// Ctrl alone, not AltGr (which browsers on some systems report as Ctrl with Alt).
bool ctrl_only(const DomKeyEvent& event) { return (event.ctrl && !event.alt) || mac_undo_key(event); }

// [browser keys] With Ctrl (or Command): zoom, and the address bar, find, reload, new tab,
// new window and close tab.
constexpr std::string_view browser_ctrl_keys = "+=-_0lLfFrRtTnNwW";

std::vector<unsigned char> character_bytes(const DomKeyEvent& event, char32_t c) {
  // Ctrl with a letter gives the control codes 1..26; the layout's letter counts.
  if (ctrl_only(event)) {
    if (event.shift && (c == 'z' || c == 'Z')) return {0x19};  // redo, as Ctrl+Y
    if (c >= 'a' && c <= 'z') return {static_cast<unsigned char>(c - 'a' + 1)};
    if (c >= 'A' && c <= 'Z') return {static_cast<unsigned char>(c - 'A' + 1)};
    return {};
  }
  // Typed text is never a control byte, even where the code page shows one as a picture.
  const auto byte = common::cp437_from_unicode(c);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return {};
  return {*byte};
}

}  // namespace

// [entry points]
std::vector<unsigned char> dos_bytes(const DomKeyEvent& event) {
  if ((event.meta && !mac_undo_key(event)) || page_key(event) != PageKey::none) return {};
  const bool ctrl = ctrl_only(event);
  if (const auto* ext = find_key(extended_keys, event.key)) {
    return {keys::extended, ctrl ? ext->ctrl_scan : ext->scan};
  }
  if (const auto* control = find_key(control_keys, event.key)) {
    return {ctrl ? control->ctrl_byte : control->byte};
  }
  if (const auto c = single_character(event.key)) return character_bytes(event, *c);
  return {};
}

PageKey page_key(const DomKeyEvent& event) {
  if (event.key == "F11" || (event.key == "Enter" && event.alt)) return PageKey::toggle_fullscreen;
  if (event.key == "PrintScreen") return PageKey::print_screen;
  return PageKey::none;
}

bool browser_key(const DomKeyEvent& event) {
  if (event.key == "Tab" || event.key == "F5" || event.key == "F12") return true;
  if (mac_undo_key(event)) return false;
  if (event.meta) return true;
  if (!ctrl_only(event)) return false;
  if (event.shift) return !(event.key == "Z" || event.key == "z");
  return event.key.size() == 1 && browser_ctrl_keys.find(event.key[0]) != std::string_view::npos;
}

}  // namespace platform
