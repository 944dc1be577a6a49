// Sections: [named keys] [characters] [browser keys] [entry points]
#include "backends/web/dom_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/cp437.h"
#include "platform/key_codes.h"

namespace platform {
namespace {

// [named keys] The page's names of the keys the editor knows by name (platform/key_codes.h).
// With NumLock off the keypad's digits already arrive under these names.
struct NamedKey {
  std::string_view key;
  Key name;
};

constexpr std::array named_keys{
    NamedKey{"ArrowUp", Key::up},
    NamedKey{"ArrowDown", Key::down},
    NamedKey{"ArrowLeft", Key::left},
    NamedKey{"ArrowRight", Key::right},
    NamedKey{"Home", Key::home},
    NamedKey{"End", Key::end},
    NamedKey{"PageUp", Key::page_up},
    NamedKey{"PageDown", Key::page_down},
    NamedKey{"Insert", Key::insert},
    NamedKey{"Delete", Key::del},
    NamedKey{"F1", Key::f1},
    NamedKey{"F2", Key::f2},
    NamedKey{"F3", Key::f3},
    NamedKey{"F4", Key::f4},
    NamedKey{"F5", Key::f5},
    NamedKey{"F6", Key::f6},
    NamedKey{"F7", Key::f7},
    NamedKey{"F8", Key::f8},
    NamedKey{"F9", Key::f9},
    NamedKey{"F10", Key::f10},
    NamedKey{"F12", Key::f12},
    NamedKey{"Enter", Key::enter},
    NamedKey{"Escape", Key::escape},
    NamedKey{"Backspace", Key::backspace},
    NamedKey{"Tab", Key::tab},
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
  if (const auto* named = find_key(named_keys, event.key)) return key_bytes(named->name, ctrl);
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
