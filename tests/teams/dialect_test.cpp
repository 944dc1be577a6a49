// What spreadsheets write: one set of edits saved in every form a spreadsheet saves a CSV
// in imports to the same bytes; names are trimmed, folded or refused; another file's export
// is refused; prices go in and out as their labels.
#include "teams/dialect.h"

#include <gtest/gtest.h>

#include "support/team_bytes.h"
#include "teams/commands.h"
#include "teams/export.h"
#include "teams/import.h"
#include "teams_fixture.h"

namespace {

using test_support::club_at;
using test_support::player_at;
using teams::dialect::Encoding;

teams::Team demo(const char* name) { return teams_test::loaded(teams_test::demo_dir() / name); }

// The edits of every form: a name with a letter outside ASCII, a label, a number, a
// quote and the delimiters inside a quoted name.
const std::vector<std::vector<std::string>> edit_rows = {
    {"club", "slot", "name", "nationality", "passing"},
    {"0", "3", "José", "ger", "4"},
    {"1", "0", "O'Neill", "FRA", "9"},
    {"2", "5", "Van \"De\" Berg, Jr.; II", "POR", "15"},
};

// The entries of forms fill these fields by position, so a field added in the middle shifts every
// value behind it, and one bool may land in another without an error from the compiler. New fields
// belong at the end, with a default that leaves the plain form (comma, UTF-8, LF) as it is.
struct Form {
  const char* what;
  char delimiter = ',';
  Encoding encoding = Encoding::utf8;
  // Only encoded() reads these two: bom counts for UTF-8 alone, since the UTF-16 branch writes its
  // mark whatever bom says, and big_endian counts for UTF-16 alone.
  bool bom = false, big_endian = false;
  const char* line_end = "\n";
  bool quote_all = false;
  bool odd_header = false;  // case and blanks: "Club , SLOT"
  bool empty_rows = false;  // rows of empty cells and blank lines between the rows
  bool notes = false;       // an unknown column, imported with --ignore-unknown
};

// Code points of UTF-8 text (the test's own, small decoder).
std::u32string code_points(const std::string& text) {
  // The input must be well-formed UTF-8, as nothing here checks for a stray or missing
  // continuation byte. The first byte gives the length, and the shifted mask strips its length
  // bits: é is C3 A9, so length is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += point;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string encoded(const std::string& text, const Form& form) {
  if (form.encoding == Encoding::utf8) return (form.bom ? "\xEF\xBB\xBF" : "") + text;
  std::string out;
  // The mark is the code point FEFF in the file's own byte order, from which a reader learns which
  // half of each unit comes first.
  if (form.encoding == Encoding::utf16) out = form.big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char32_t c : code_points(text)) {
    if (form.encoding == Encoding::cp1252) {
      out += static_cast<char>(c);  // the edits hold only Latin-1 letters
      continue;
    }
    // Each code point becomes one 16-bit unit. One above FFFF would need a surrogate pair and
    // would lose its upper bits here, so the edits must stay below that.
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    // The braces build a string of exactly two chars, zeros included: "c" is 63 00 in
    // little-endian order and 00 63 in big-endian.
    out += form.big_endian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

std::string cell(std::string text, const Form& form) {
  // The form's own delimiter decides, so a name holding only a comma would be quoted in the comma
  // form and bare in the semicolon one. The "Van" name has quotes too and is therefore quoted in
  // every form. Line ends are not looked for, so no cell may hold one.
  const bool quote = form.quote_all || text.find_first_of(std::string("\"") + form.delimiter) != std::string::npos;
  if (!quote) return text;
  std::string out = "\"";
  // A quote inside a quoted cell is doubled, so that a reader does not take it for the end of the
  // cell: "De" is written as ""De"".
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string edits_in(const Form& form) {
  std::string text;
  for (std::size_t r = 0; r < edit_rows.size(); ++r) {
    std::vector<std::string> row = edit_rows[r];
    // Only the header is swapped, and its columns keep their order, so the rows below still fit
    // it.
    if (r == 0 && form.odd_header) row = {" Club ", "SLOT ", "Name", " NATIONALITY", "Passing"};
    // The extra column goes last, so the others keep their places. Row 1 gets "bought in 2021".
    if (form.notes) row.push_back(r == 0 ? "notes" : "bought in " + std::to_string(2020 + r));
    for (std::size_t i = 0; i < row.size(); ++i) text += (i ? std::string(1, form.delimiter) : "") + cell(row[i], form);
    text += form.line_end;
    // One delimiter fewer than there are cells makes a row of empty cells: five columns give
    // ";;;;". The second line end adds the blank line. Both follow the header and the last row as
    // well.
    if (form.empty_rows) text += std::string(row.size() - 1, form.delimiter) + form.line_end + form.line_end;
  }
  // The whole text is encoded at once, so that delimiters and line ends also become two bytes each
  // in UTF-16.
  return encoded(text, form);
}

const std::vector<Form> forms = {
    {"comma, UTF-8, LF"},
    {"semicolon (a European Excel)", ';'},
    {"tab", '\t'},
    {"UTF-8 with a byte order mark, CRLF", ',', Encoding::utf8, true, false, "\r\n"},
    {"cp1252 with semicolons (Excel on Windows)", ';', Encoding::cp1252, false, false, "\r\n"},
    {"UTF-16 LE with a byte order mark, tabs (PowerShell 5)", '\t', Encoding::utf16, true, false, "\r\n"},
    {"UTF-16 BE with a byte order mark", ',', Encoding::utf16, true, true},
    {"old Mac line ends", ';', Encoding::utf8, false, false, "\r"},
    {"every cell quoted", ';', Encoding::utf8, false, false, "\r\n", true},
    {"header in another case with blanks", ',', Encoding::utf8, false, false, "\n", false, true},
    {"rows of empty cells and blank lines", ';', Encoding::utf8, false, false, "\r\n", false, false, true},
    {"CR line ends with empty rows, all quoted", '\t', Encoding::utf8, false, false, "\r", true, true, true},
    {"an unknown column left out", ';', Encoding::utf8, true, false, "\r\n", false, false, false, true},
};

// The instantiated suite is called Forms/Spreadsheet, which is why the plain TEST below can use
// the name Spreadsheet as well.
class Spreadsheet : public testing::TestWithParam<Form> {};

TEST_P(Spreadsheet, FormImportsToTheSameBytes) {
  const Form& form = GetParam();
  const teams::Team team = demo("team.013");
  // The plain form is the yardstick. Its own bytes are checked first, because an import that
  // changed nothing would give equal bytes for every form.
  const teams::ImportResult plain = teams::import_edits(team, edits_in(Form{"plain"}), "e.csv", false);
  ASSERT_EQ(plain.errors, std::vector<std::string>{});
  // A player's name starts 3 bytes into his record, so the fourth letter of JOSÉ is at 6. The
  // nationality is the record's first byte.
  EXPECT_EQ(plain.bytes[player_at(0, 3) + 3], 'J');
  EXPECT_EQ(plain.bytes[player_at(0, 3) + 6], 0x90);  // É in code page 437
  EXPECT_EQ(plain.bytes[player_at(2, 5)], 27);        // POR
  teams::EditRules rules;
  // Only cp1252 has to be named. For the other forms the encoding stays unset, and the import must
  // find it from the bytes.
  rules.encoding = form.encoding == Encoding::cp1252 ? std::optional(Encoding::cp1252) : std::nullopt;
  rules.ignore_unknown = form.notes;
  const teams::ImportResult result = teams::import_edits(team, edits_in(form), "e.csv", rules);
  ASSERT_EQ(result.errors, std::vector<std::string>{}) << form.what;
  EXPECT_TRUE(result.bytes == plain.bytes) << form.what;
  if (form.notes) {
    // The same text without the permission must fail at the unknown column.
    // "club;slot;name;nationality;passing;" takes 35 characters, so "notes" starts at column 36,
    // and the byte order mark is not counted.
    rules.ignore_unknown = false;
    EXPECT_EQ(teams::import_edits(team, edits_in(form), "e.csv", rules).errors,
              std::vector<std::string>{"e.csv:1:36: unknown column \"notes\" (the header is club,club_name,slot,number,name,"
                                       "nationality,position,skin,passing,shooting,heading,tackling,control,speed,finishing,price)"});
  }
}

// Test names may hold only letters, digits and underscores, which the form descriptions do not
// keep to, so the index names the test. Moving an entry in forms renames its test, and a failure
// prints the description.
INSTANTIATE_TEST_SUITE_P(Forms, Spreadsheet, testing::ValuesIn(forms),
                         [](const testing::TestParamInfo<Form>& param) { return "form" + std::to_string(param.index); });

TEST(Spreadsheet, ForeignTextAndHeadersAreExplained) {
  const teams::Team team = demo("team.013");
  const auto errors = [&](const std::string& edits) { return teams::import_edits(team, edits, "e.csv", false).errors; };
  // In cp1252 the é of José is the single byte E9. UTF-8 would need continuation bytes after it,
  // but a semicolon follows, so the file is refused as a whole, with no line or column.
  Form cp1252{"cp1252", ';', Encoding::cp1252};
  EXPECT_EQ(errors(edits_in(cp1252)),
            std::vector<std::string>{"e.csv: not UTF-8: give --encoding cp1252 if a spreadsheet on Windows saved it"});
  EXPECT_EQ(errors("club,passing\n0,3\n"),
            std::vector<std::string>{"e.csv:1:1: the header has no slot column: a players CSV needs club and slot (the header is "
                                     "club,club_name,slot,number,name,nationality,position,skin,passing,shooting,heading,"
                                     "tackling,control,speed,finishing,price)"});
  const std::vector<std::string> neither = errors("team|player\n1|2\n");
  ASSERT_EQ(neither.size(), 1u);
  EXPECT_TRUE(neither[0].starts_with("e.csv:1:1: the header names neither slot nor a column of a clubs CSV")) << neither[0];
  // Empty header cells are columns of no name: left out together with --ignore-unknown.
  teams::EditRules ignore;
  ignore.ignore_unknown = true;
  EXPECT_EQ(teams::import_edits(team, "club;slot;passing;;\n0;3;4;;\n", "e.csv", ignore).errors, std::vector<std::string>{});
  // Without the permission the two empty header cells give two errors.
  EXPECT_EQ(errors("club;slot;passing;;\n0;3;4;;\n").size(), 2u);
  // Faults are reported in the order of their lines, whichever club they touch.
  EXPECT_EQ(errors("club,slot,passing\n5,0,20\n0,1,30\n"),
            (std::vector<std::string>{"e.csv:2:5: passing: 20 is out of range (a number 0..15)",
                                      "e.csv:3:5: passing: 30 is out of range (a number 0..15)"}));
}

TEST(Dialect, ExportWritesEachFormAndReadsItBack) {
  const teams::Team team = demo("team.013");
  const std::string utf8 = teams::export_team(team, teams::Format::csv_players);
  teams::ExportStyle semicolons;
  semicolons.delimiter = ';';
  const std::string european = teams::export_team(team, teams::Format::csv_players, semicolons);
  EXPECT_TRUE(european.starts_with("club;club_name;slot;number;name;"));
  // Changing the delimiter must neither add nor drop a row.
  EXPECT_EQ(std::count(european.begin(), european.end(), '\n'), std::count(utf8.begin(), utf8.end(), '\n'));
  struct Case {
    Encoding encoding;
    bool bom;
    std::string start;
  };
  // The literals are split because a hex escape takes in every hex digit that follows, and the c
  // of "club" is one. The UTF-16 start needs its length given, as it holds a zero byte: FF FE, c,
  // 0, l. It expects the mark even though bom is false.
  for (const Case& c : {Case{Encoding::utf8, true, "\xEF\xBB\xBF" "club;"}, Case{Encoding::utf16, false, std::string("\xFF\xFE" "c\0l", 5)},
                        Case{Encoding::cp1252, false, "club;"}}) {
    const teams::dialect::Encoded bytes = teams::dialect::from_utf8(european, c.encoding, c.bom);
    ASSERT_EQ(bytes.error, "");
    EXPECT_TRUE(bytes.bytes.starts_with(c.start));
    teams::EditRules rules;
    if (c.encoding == Encoding::cp1252) rules.encoding = Encoding::cp1252;
    const teams::ImportResult back = teams::import_edits(team, bytes.bytes, "e.csv", rules);
    ASSERT_EQ(back.errors, std::vector<std::string>{});
    // The export goes back into the team it came from, so each cell must yield the value already
    // stored.
    EXPECT_TRUE(back.bytes == team.bytes);
  }
  // Neither letter is in cp1252, and the error names the first one only.
  EXPECT_EQ(teams::dialect::from_utf8("ΣΩ", Encoding::cp1252, false).error,
            "\"Σ\" (U+03A3) cannot be written in cp1252; give --encoding utf-8 or utf-16");
}

struct NameCase {
  std::string given;
  std::string stored;  // code page 437, or empty when refused
  // Empty when the name is accepted. The loop chooses its branch by this field, not by stored.
  std::string error;
};

TEST(Names, AreTrimmedFoldedOrRefused) {
  const teams::Team team = demo("team.013");
  // Code page 437 has É, Ç and Ü as capitals but no Á or Ã, so the former keep their letter and
  // the latter fold to A. The literal is split after \x80 because the A that follows is a hex
  // digit.
  const std::vector<NameCase> cases = {
      {"  de jong\t", "DE JONG", ""},
      {"Tomás", "TOMAS", ""},
      {"TOMÁS", "TOMAS", ""},
      {"João Gonçalves", "JOAO GON\x80" "ALVES", ""},
      {"Ìòù Èà", "IOU EA", ""},
      {"Müller", "M\x9aLLER", ""},
      {"   ", "", "e.csv:2:5: name: a name cannot be empty"},
      {"", "", "e.csv:2:5: name: a name cannot be empty"},
      {"Søren", "", "e.csv:2:5: name: \"ø\" is not in the game's character set; use \"O\" or \"Ö\""},
      {"ØDEGAARD", "", "e.csv:2:5: name: \"Ø\" is not in the game's character set; use \"O\" or \"Ö\""},
      {"Łukasz", "", "e.csv:2:5: name: \"Ł\" is not in the game's character set; use \"L\""},
      {"Şahin", "", "e.csv:2:5: name: \"Ş\" is not in the game's character set; use \"S\""},
  };
  for (const NameCase& c : cases) {
    // The quotes keep the blanks and the tab inside the cell, so the trimming is the import's own
    // work. The given names must hold no quote, as none is doubled here. The cell starts at column
    // 5, which the errors repeat.
    const teams::ImportResult result = teams::import_edits(team, "club,slot,name\n0,4,\"" + c.given + "\"\n", "e.csv", false);
    if (!c.error.empty()) {
      EXPECT_EQ(result.errors, std::vector<std::string>{c.error}) << c.given;
      continue;
    }
    ASSERT_EQ(result.errors, std::vector<std::string>{}) << c.given;
    // One byte more than the name is read, so that the closing zero is compared too: "DE JONG"
    // reads 8 bytes, and a longer stored name would fail.
    const std::string stored(reinterpret_cast<const char*>(result.bytes.data()) + player_at(0, 4) + 3, c.stored.size() + 1);
    EXPECT_EQ(stored, c.stored + '\0') << c.given;
  }
}

TEST(AnotherCountry, ItsExportIsRefusedUnlessForced) {
  const teams::Team team = demo("team.013"), other = demo("team.033");
  teams::EditRules forced;
  forced.force = true;
  struct Case {
    teams::Format format;
    const char* name;
    std::string message;
  };
  // The two formats are recognised differently: the JSON by the file it says it comes from, the
  // clubs CSV by the names of its clubs.
  for (const Case& c : {Case{teams::Format::json, "e.json", "e.json is an export of team.033, not of team.013; --force to apply it anyway"},
                        Case{teams::Format::csv_clubs, "e.csv", "e.csv names no club of team.013; --force to apply it anyway"}}) {
    const std::string edits = teams::export_team(other, c.format);
    EXPECT_EQ(teams::import_edits(team, edits, c.name, false).errors, std::vector<std::string>{c.message});
    const teams::ImportResult applied = teams::import_edits(team, edits, c.name, forced);
    ASSERT_EQ(applied.errors, std::vector<std::string>{}) << c.name;
    // The club's name starts 5 bytes into its record. It has 15 letters and a zero, and the
    // explicit length of 16 keeps that zero in the comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(applied.bytes.data()) + club_at(0) + 5, 16), std::string("YARBURGH ROVERS\0", 16));
  }
  // The file's own export, its save name's, and a clubs CSV renaming some clubs go in.
  const std::string own = teams::export_team(team, teams::Format::json);
  std::string saved = own;
  // Only the first mention of the file is replaced.
  saved.replace(saved.find("team.013"), 8, "TEAM.X13");
  // In the last text club 0 keeps its name and club 1 gets a new one, so a single known name is
  // enough for the file to pass as this team's.
  for (const std::string& edits : {own, saved, std::string("club,name\n0,FC Temignes\n1,Nouveau Nom\n")})
    EXPECT_EQ(teams::import_edits(team, edits, "e", false).errors, std::vector<std::string>{}) << edits.substr(0, 40);
}

TEST(Prices, GoInAndOutAsTheEditorsLabels) {
  const teams::Team team = demo("team.013");
  // Case and blanks around a label do not matter, and a bare number is the code itself. Slot p
  // gets codes[p]: 1.6M is stored as 32, 25K- as 0 and 15m+ as 49.
  const teams::ImportResult result =
      teams::import_edits(team, "club,slot,price\n0,0,1.6M\n0,1,650k\n0,2, 25K- \n0,3,15m+\n0,4,1\n", "e.csv", false);
  ASSERT_EQ(result.errors, std::vector<std::string>{});
  const std::vector<int> codes = {32, 22, 0, 49, 1};
  for (std::size_t p = 0; p < codes.size(); ++p) EXPECT_EQ(result.bytes[player_at(0, p) + 32], codes[p]) << p;
  // A price between two labels is refused, not rounded to a neighbour.
  EXPECT_EQ(teams::import_edits(team, "club,slot,price\n0,0,1.7M\n", "e.csv", false).errors,
            std::vector<std::string>{"e.csv:2:5: price: \"1.7M\" is not a label such as 25K- or a number 0..49"});

  teams::ExportStyle labels;
  labels.price_labels = true;
  for (teams::Format format : {teams::Format::csv_players, teams::Format::json}) {
    const std::string exported = teams::export_team(team, format, labels);
    // The price is the last column of a players CSV, so its label stands right before the line
    // end.
    EXPECT_NE(exported.find(format == teams::Format::json ? "\"price\": \"2.25M\"" : ",2.25M\r\n"), std::string::npos);
    const teams::ImportResult back = teams::import_edits(team, exported, "e", false);
    ASSERT_EQ(back.errors, std::vector<std::string>{});
    EXPECT_TRUE(back.bytes == team.bytes);
  }
  // price_label is no column: refused as unknown unless left out.
  EXPECT_EQ(teams::import_edits(team, "club,slot,price_label\n0,0,1M\n", "e.csv", false).errors.size(), 1u);
  teams::EditRules ignore;
  ignore.ignore_unknown = true;
  const teams::ImportResult ignored = teams::import_edits(team, "club,slot,price_label\n0,0,1M\n", "e.csv", ignore);
  ASSERT_EQ(ignored.errors, std::vector<std::string>{});
  EXPECT_TRUE(ignored.bytes == team.bytes);
}

// Names a spreadsheet would take for formulas keep their ' through every form of CSV, and
// every name, blanks around it too, comes back byte for byte. The ' is dropped from the
// cell first; only a name that then differs from the stored one is trimmed and folded.
TEST(Dialect, FormulaMarkedNamesComeBackThroughEveryForm) {
  std::string bytes = test_support::read_file(teams_test::demo_dir() / "team.013");
  // Overwrites the name and one zero in place, so the file keeps its length. Old bytes behind the
  // zero stay, and they too must survive the round trip.
  const auto put = [&](std::size_t offset, const std::string& name) { bytes.replace(offset, name.size() + 1, name + '\0'); };
  const std::size_t records = static_cast<unsigned char>(bytes[1]);
  // Even clubs get a name like a formula with a semicolon in it, "=C;0", and odd ones a name whose
  // own first character is the mark, "'C1".
  for (std::size_t k = 0; k < records; ++k) put(club_at(k) + 5, (k % 2 ? "'C" : "=C;") + std::to_string(k));
  put(club_at(0) + 36, "+COACH\t");
  put(player_at(0, 1) + 3, "-2+3 ");
  put(player_at(0, 2) + 3, "@NOW");
  put(player_at(0, 3) + 3, "  LEADING");
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", bytes);
  const teams::Team team = teams_test::loaded(dir / "team.013");
  struct Case {
    char delimiter;
    Encoding encoding;
    bool bom;
  };
  for (const Case& c : {Case{';', Encoding::utf8, false}, Case{'\t', Encoding::utf16, false}, Case{';', Encoding::utf16, false},
                        Case{',', Encoding::utf8, true}}) {
    teams::ExportStyle style;
    style.delimiter = c.delimiter;
    const teams::EditRules rules;
    for (teams::Format format : {teams::Format::csv_players, teams::Format::csv_clubs}) {
      const teams::dialect::Encoded exported = teams::dialect::from_utf8(teams::export_team(team, format, style), c.encoding, c.bom);
      ASSERT_EQ(exported.error, "");
      const std::string utf8 = teams::dialect::to_utf8(exported.bytes, rules.encoding).text;
      // The marked name holds a semicolon, so it is quoted only where that is the delimiter.
      // Looking for it with a delimiter on both sides pins the whole cell.
      const std::string cell = c.delimiter == ';' ? "\"'=C;0\"" : "'=C;0";
      EXPECT_NE(utf8.find(std::string(1, c.delimiter) + cell + c.delimiter), std::string::npos) << utf8.substr(0, 200);
      const teams::ImportResult back = teams::import_edits(team, exported.bytes, "e.csv", rules);
      ASSERT_EQ(back.errors, std::vector<std::string>{}) << c.delimiter << static_cast<int>(format);
      EXPECT_TRUE(back.bytes == team.bytes) << c.delimiter << static_cast<int>(format);
    }
  }
  // In the first row the ' goes, and the rest differs from the stored name, so it is trimmed and
  // put in capitals: "=NEW". In the second a blank comes before the ', which is then not the
  // cell's first character and stays: "'=X".
  const teams::ImportResult typed = teams::import_edits(team, "club;slot;name\n1;0;'  =new \n1;1; '=x\n", "e.csv", false);
  ASSERT_EQ(typed.errors, std::vector<std::string>{});
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&typed.bytes[player_at(1, 0) + 3])), "=NEW");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&typed.bytes[player_at(1, 1) + 3])), "'=X");
}

}  // namespace
