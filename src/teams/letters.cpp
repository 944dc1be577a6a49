// Upper-casing a name into code page 437. Code page 437 has few accented capitals; a vowel
// with an accent mark is still the same vowel to the player, so it is folded to the plain
// capital, while a letter of its own (a slashed O, a Polish L) is refused with a suggestion
// rather than silently changed into another name.
#include "teams/letters.h"

#include <cstdio>

#include "common/cp437.h"

namespace teams {

namespace {

struct Fold {
  char32_t letter;
  char plain;
};

// The accented vowels of Latin-1 whose capitals code page 437 lacks, both cases.
constexpr Fold folds[] = {
    {U'À', 'A'}, {U'Á', 'A'}, {U'Â', 'A'}, {U'Ã', 'A'}, {U'à', 'A'}, {U'á', 'A'}, {U'â', 'A'}, {U'ã', 'A'},
    {U'È', 'E'}, {U'Ê', 'E'}, {U'Ë', 'E'}, {U'è', 'E'}, {U'ê', 'E'}, {U'ë', 'E'},
    {U'Ì', 'I'}, {U'Í', 'I'}, {U'Î', 'I'}, {U'Ï', 'I'}, {U'ì', 'I'}, {U'í', 'I'}, {U'î', 'I'}, {U'ï', 'I'},
    {U'Ò', 'O'}, {U'Ó', 'O'}, {U'Ô', 'O'}, {U'Õ', 'O'}, {U'ò', 'O'}, {U'ó', 'O'}, {U'ô', 'O'}, {U'õ', 'O'},
    {U'Ù', 'U'}, {U'Ú', 'U'}, {U'Û', 'U'}, {U'ù', 'U'}, {U'ú', 'U'}, {U'û', 'U'},
    {U'Ý', 'Y'}, {U'ý', 'Y'}, {U'ÿ', 'Y'}, {U'Ÿ', 'Y'},
};

struct Suggestion {
  char32_t letter;
  const char* use;
};

// Letters code page 437 lacks, with the letters to write instead.
constexpr Suggestion suggestions[] = {
    {U'Ø', "\"O\" or \"Ö\""}, {U'ø', "\"O\" or \"Ö\""}, {U'Ő', "\"O\" or \"Ö\""}, {U'ő', "\"O\" or \"Ö\""},
    {U'Ű', "\"U\" or \"Ü\""}, {U'ű', "\"U\" or \"Ü\""}, {U'Ł', "\"L\""}, {U'ł', "\"L\""},
    {U'Ľ', "\"L\""}, {U'ľ', "\"L\""}, {U'Ĺ', "\"L\""}, {U'ĺ', "\"L\""}, {U'Ļ', "\"L\""}, {U'ļ', "\"L\""},
    {U'Ş', "\"S\""}, {U'ş', "\"S\""}, {U'Ș', "\"S\""}, {U'ș', "\"S\""}, {U'Š', "\"S\""}, {U'š', "\"S\""},
    {U'Ś', "\"S\""}, {U'ś', "\"S\""}, {U'Ţ', "\"T\""}, {U'ţ', "\"T\""}, {U'Ț', "\"T\""}, {U'ț', "\"T\""},
    {U'Ť', "\"T\""}, {U'ť', "\"T\""}, {U'Č', "\"C\""}, {U'č', "\"C\""}, {U'Ć', "\"C\""}, {U'ć', "\"C\""},
    {U'Ž', "\"Z\""}, {U'ž', "\"Z\""}, {U'Ź', "\"Z\""}, {U'ź', "\"Z\""}, {U'Ż', "\"Z\""}, {U'ż', "\"Z\""},
    {U'Ń', "\"N\""}, {U'ń', "\"N\""}, {U'Ň', "\"N\""}, {U'ň', "\"N\""}, {U'Ğ', "\"G\""}, {U'ğ', "\"G\""},
    {U'Đ', "\"D\""}, {U'đ', "\"D\""}, {U'Ð', "\"D\""}, {U'ð', "\"D\""}, {U'Ř', "\"R\""}, {U'ř', "\"R\""},
    {U'Ą', "\"A\""}, {U'ą', "\"A\""}, {U'Ę', "\"E\""}, {U'ę', "\"E\""}, {U'Ě', "\"E\""}, {U'ě', "\"E\""},
    {U'İ', "\"I\""}, {U'ı', "\"I\""}, {U'Ů', "\"U\""}, {U'ů', "\"U\""}, {U'Þ', "\"TH\""}, {U'þ', "\"TH\""},
    {U'Œ', "\"OE\""}, {U'œ', "\"OE\""},
};

// Upper case as the name entry stores it, extended to the accented letters whose capitals
// code page 437 has.
char32_t upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7 && common::cp437_from_unicode(c - 32)) return c - 32;
  return c;
}

std::string utf8(char32_t c) {
  std::string out;
  common::append_utf8(out, c);
  return out;
}

}  // namespace

Letter name_letter(char32_t c) {
  if (c >= 0x20) {
    if (const std::optional<unsigned char> byte = common::cp437_from_unicode(upper(c)); byte && upper(c) != c) return {*byte, ""};
    for (const Fold& fold : folds)
      if (fold.letter == c) return {static_cast<unsigned char>(fold.plain), ""};
    for (const Suggestion& suggestion : suggestions)
      if (suggestion.letter == c)
        return {0, "\"" + utf8(c) + "\" is not in the game's character set; use " + suggestion.use};
    if (const std::optional<unsigned char> byte = common::cp437_from_unicode(c)) return {*byte, ""};
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return {0, std::string("character ") + code + " is not in code page 437"};
}

}  // namespace teams
