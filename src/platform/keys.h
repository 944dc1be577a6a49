// The key bytes the editor tests: characters as getch gives them, and the scan codes that
// follow the 0 byte of an extended key. A screen tests both in the same variable.
#pragma once

namespace platform::keys {

constexpr unsigned char extended = 0;  // the first byte of an extended key
constexpr unsigned char backspace = 8;
constexpr unsigned char enter = 13;
constexpr unsigned char escape = 27;

// Scan codes, after a 0 byte.
constexpr unsigned char up = 0x48;
constexpr unsigned char down = 0x50;
constexpr unsigned char left = 0x4B;
constexpr unsigned char right = 0x4D;
constexpr unsigned char ctrl_up = 0x8D;
constexpr unsigned char ctrl_down = 0x91;

}  // namespace platform::keys
