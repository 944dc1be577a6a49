// The letters of a name as the game's character set (code page 437) holds them, upper case
// as the editor's name entry stores them.
#pragma once

#include <optional>
#include <string>

namespace teams {

// The code-page-437 byte of one character of a name, upper-cased: a letter whose capital
// the set has becomes that capital (u with diaeresis 0x9A); an accented vowel whose capital
// it lacks becomes the plain capital (A for a acute). Otherwise error says why the
// character is refused, with the nearest letters the set has where there are some.
struct Letter {
  unsigned char byte = 0;
  std::string error;
};
Letter name_letter(char32_t c);

}  // namespace teams
