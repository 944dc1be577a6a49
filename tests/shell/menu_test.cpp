/*
 * Runs the country menu on key scripts, checking its result, the cursor and file name in the
 * editor state, and the drawing in the trace. Moving the cursor sets the name, and Enter tries to
 * open it, after a number change for some entries. The seventh place of the third column is a slot
 * where a name is typed instead. A name that cannot be opened brings up a box, then the menu goes
 * on. Tests that open files work in a scratch directory, because the menu's names are relative.
 * The file box is also tested by itself.
 */
#include "shell/menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell_screen.h"
#include "support/replay.h"

namespace {

using namespace shell_test;

class CountryMenu : public ::testing::Test {
 protected:
  // Returns true when a file was opened and false when Escape left the menu. The labels are copied
  // into the state first, because the menu draws them from there.
  bool run_menu(std::string_view keys) {
    start_screen(keys);
    shell::copy_menu_labels(state);
    return shell::country_menu(state, file);
  }
  // Takes the whole array instead of stopping at a zero byte, so leftovers of a longer name behind
  // the current one would fail the comparison.
  std::string land() const { return std::string(state.country.land, sizeof state.country.land); }
  const std::vector<std::string>& trace() const { return test_support::trace_lines(); }

  shell::EditorState state;
  teamdata::FileBytes file;  // the chosen file, read by the menu's test
};

// Two Rights reach the third column, six Downs its seventh place at (500, 60), and Enter starts
// the typing. The closing blank lets further keys be appended directly.
constexpr char to_slot[] = "<Right*2> <Down*6> <Enter> ";

TEST_F(CountryMenu, DrawsLabelsFixedTextsAndCursor) {
  EXPECT_FALSE(run_menu("<Esc>"));
  // One clear, 86 labels, five fixed texts and the two lines of the cursor.
  ASSERT_GE(trace().size(), 1u + 86 + 5 + 2);
  EXPECT_EQ(trace()[0], "clear");
  struct Label {
    int entry, x, y;
    const char* label;
  };
  // Labels stand 40 to a column, 250 pixels apart, with rows 10 pixels apart. Entry 79 is column
  // 1, row 39, which gives x 4 + 250 = 254 and y 2 + 390 = 392.
  for (const Label& l : {Label{0, 4, 2, "ALBANIE"}, Label{39, 4, 392, "UKRAINE"}, Label{40, 254, 2, "WALES"},
                         Label{79, 254, 392, "GHANA"}, Label{80, 504, 2, "=    EUROPE    ="},
                         Label{85, 504, 52, "=   OCEANIA    ="}}) {
    EXPECT_EQ(trace()[1 + l.entry], text(l.x, l.y, 7, l.label)) << "entry " << l.entry;
  }
  // Labels are drawn in entry order right after the clear, so the fixed texts begin at index 1 +
  // 86 = 87.
  const std::vector<std::string> after_labels(trace().begin() + 87, trace().begin() + 87 + 7);
  ASSERT_EQ(after_labels.size(), 7u);
  EXPECT_EQ(after_labels[0], text(410, 63, 2, "Load File->"));
  EXPECT_EQ(after_labels[1], text(500, 120, 7, "(*) = Empty"));
  EXPECT_EQ(after_labels[2].rfind("text 0 470 7 h 1 \"Pitchora Team Editor v2.2", 0), 0u) << after_labels[2];
  EXPECT_EQ(after_labels[3], text(254, 430, 7, "I = INFO/HELP"));
  EXPECT_EQ(after_labels[4], text(504, 430, 7, "ESC = QUIT"));
  EXPECT_EQ(std::vector<std::string>(after_labels.begin() + 5, after_labels.end()), menu_cursor(0, 0, 4));
}

// Each case ends with Escape, which leaves the menu without touching the cursor.
struct Move {
  const char* keys;
  int x, y;
  const char* land;
};
void PrintTo(const Move& m, std::ostream* os) { *os << m.keys; }

class MenuMoves : public CountryMenu, public ::testing::WithParamInterface<Move> {};

TEST_P(MenuMoves, CursorAndNameFollowTheRules) {
  const Move& m = GetParam();
  EXPECT_FALSE(run_menu(std::string(m.keys) + " <Esc>"));
  EXPECT_EQ(state.box.x, m.x);
  EXPECT_EQ(state.box.y, m.y);
  EXPECT_EQ(land(), land_bytes(m.land));
  // The last cursor drawn in red stands where the state says.
  const std::vector<std::string> box = menu_cursor(m.x, m.y, 4);
  // The cursor's second line must be the very last one in the trace: Escape neither erases the
  // cursor nor draws anything after it.
  const std::size_t last = find_last(trace(), box[1]);
  ASSERT_NE(last, none);
  EXPECT_EQ(trace()[last - 1], box[0]);
  EXPECT_EQ(last, trace().size() - 1);
}

// The number in the name is 40 times the column plus the row, so (250, 390) gives 40 + 39 = 79.
// Moves stop at the edges. The third column has only seven places, so Right from row 30 lands on
// row 6, and Left from there gives team.046: the earlier row is not remembered. Entry 9 is still
// called team.009 here, since the number changes on Enter, not on moving.
INSTANTIATE_TEST_SUITE_P(
    Rules, MenuMoves,
    ::testing::Values(Move{"<Up>", 0, 0, "team.000"}, Move{"<Left>", 0, 0, "team.000"},
                      Move{"<Down>", 0, 10, "team.001"}, Move{"<Down*10>", 0, 100, "team.010"},
                      Move{"<Down*10> <Up>", 0, 90, "team.009"}, Move{"<Down*45>", 0, 390, "team.039"},
                      Move{"<Right>", 250, 0, "team.040"}, Move{"<Right> <Down*50>", 250, 390, "team.079"},
                      Move{"<Right*3>", 500, 0, "team.080"}, Move{"<Right*2> <Down*5>", 500, 50, "team.085"},
                      Move{"<Right*2> <Down*10>", 500, 60, "team.086"},
                      Move{"<Down*5> <Right*2>", 500, 50, "team.085"},
                      Move{"<Down*6> <Right*2>", 500, 60, "team.086"},
                      Move{"<Down*30> <Right*2>", 500, 60, "team.086"},
                      Move{"<Down*30> <Right*2> <Left>", 250, 60, "team.046"},
                      Move{"<Right*2> <Down*6> <Up>", 500, 50, "team.085"},
                      // Plain letters whose codes equal the arrows' scan codes do not move.
                      Move{"H P K M", 0, 0, "team.000"}),
    [](const ::testing::TestParamInfo<Move>& param) {
      return std::to_string(param.index) + "_" + case_name(param.param.keys);
    });

TEST_F(CountryMenu, ExtendedKeyErasesTheCursorFirst) {
  run_menu("<Down> <Esc>");
  // Colour 0 marks the erasing; both lines of the old cursor go before the new one is drawn.
  const std::size_t erased = find_line(trace(), menu_cursor(0, 0, 0)[0]);
  ASSERT_NE(erased, none);
  EXPECT_EQ(trace()[erased + 1], menu_cursor(0, 0, 0)[1]);
  EXPECT_EQ(trace()[erased + 2], menu_cursor(0, 10, 4)[0]);
}

// Opening names in a scratch directory that holds the given files.
struct OpenCase {
  // The name in the box and the name left in the state are separate expectations, because a failed
  // open can show a changed number and then take it back.
  const char* what;
  std::vector<std::string> files;
  std::vector<std::string> directories;
  std::string keys;
  bool opens;
  const char* land;  // land when the menu returns
  int x, y;
  const char* boxed;  // name shown in the "File not found:" box, or nullptr
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }

class MenuOpens : public CountryMenu, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MenuOpens, TriesTheNameAsTheMenuShapesIt) {
  const OpenCase& c = GetParam();
  test_support::TempDir dir;
  // Two zero bytes are enough for the menu to accept a file; whether its clubs are complete is not
  // judged here.
  for (const std::string& f : c.files) test_support::write_file(dir / f, std::string(2, '\0'));
  for (const std::string& d : c.directories) std::filesystem::create_directory(dir / d);
  InDirectory in(dir.path());
  EXPECT_EQ(run_menu(c.keys), c.opens);
  EXPECT_EQ(land(), land_bytes(c.land));
  EXPECT_EQ(state.box.x, c.x);
  EXPECT_EQ(state.box.y, c.y);
  if (c.opens) {
    // 13 is the code of Enter, the key that opened the file.
    EXPECT_EQ(state.toets, 13);
  }
  const std::size_t box = find_line(trace(), text(464, 300, 7, "File not found:"));
  if (c.boxed == nullptr) {
    EXPECT_EQ(box, none);
  } else {
    ASSERT_NE(box, none);
    // Names of up to eight characters start at x 484, longer ones 10 pixels further left.
    EXPECT_EQ(trace()[box + 1], text(std::string_view(c.boxed).size() <= 8 ? 484 : 474, 310, 7, c.boxed));
  }
}

// Entries 9 and 42 open team.076 and team.078. When team.076 is missing, entry 9 gets its own name
// back, so the next Down leads to team.010 and not team.077. Entry 76 itself opens team.076 too,
// and must keep that name after a failure, so the name alone cannot tell whether a change has to
// be undone. A typed name is put in upper case and gets the same number change, and files are
// found whatever their case on disk.
INSTANTIATE_TEST_SUITE_P(
    Names, MenuOpens,
    ::testing::Values(
        OpenCase{"entry 9 opens team.076", {"team.076"}, {}, "<Down*9> <Enter>", true, "team.076", 0, 90, nullptr},
        OpenCase{"entry 42 opens team.078", {"team.078"}, {}, "<Right> <Down*2> <Enter>", true, "team.078", 250,
                 20, nullptr},
        OpenCase{"entry 9 missing: change taken back",
                 {},
                 {},
                 "<Down*9> <Enter> k <Down> <Esc>",
                 false,
                 "team.010",
                 0,
                 100,
                 "team.076"},
        OpenCase{"entry 9 missing: name back to its own", {}, {}, "<Down*9> <Enter> k <Esc>", false, "team.009", 0,
                 90, "team.076"},
        OpenCase{"entry 76 missing stays 76", {}, {}, "<Right> <Down*36> <Enter> k <Esc>", false, "team.076", 250,
                 360, "team.076"},
        OpenCase{"upper-case file on disk", {"TEAM.013"}, {}, "<Down*13> <Enter>", true, "team.013", 0, 130,
                 nullptr},
        OpenCase{"directory is not a team file", {}, {"team.005"}, "<Down*5> <Enter> k <Esc>", false, "team.005", 0,
                 50, "team.005"},
        OpenCase{"typed name gets the number change", {"team.076"}, {}, std::string(to_slot) + "team.009 <Enter>",
                 true, "TEAM.076", 500, 60, nullptr},
        OpenCase{"nothing typed tries team.086", {"team.086"}, {}, std::string(to_slot) + "<Enter>", true,
                 "team.086", 500, 60, nullptr},
        OpenCase{"typed name found without case", {"myteam.dat"}, {}, std::string(to_slot) + "myteam.dat <Enter>",
                 true, "MYTEAM.DAT", 500, 60, nullptr}),
    [](const ::testing::TestParamInfo<OpenCase>& param) { return case_name(param.param.what); });

// The menu's test reads the file, and those bytes are what the load gets; a FIFO is no
// team file and is refused at once.
TEST_F(CountryMenu, HandsOnTheBytesItReadAndRefusesAFifo) {
  test_support::TempDir dir;
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a menu that
  // simply opened it would hang the test.
  ASSERT_EQ(mkfifo((dir / "team.000").c_str(), 0666), 0);
  test_support::write_file(dir / "TEAM.001", "two bytes and more");
  InDirectory in(dir.path());
  // The first Enter meets the FIFO and k closes its box; Down and Enter then open entry 1.
  EXPECT_TRUE(run_menu("<Enter> k <Down> <Enter>"));
  EXPECT_NE(find_line(trace(), text(484, 310, 7, "team.000")), none);
  // The state keeps the menu's own spelling although the file on disk is TEAM.001.
  EXPECT_EQ(land(), land_bytes("team.001"));
  EXPECT_EQ(file.error, 0);
  EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), "two bytes and more");
}

// Typing in the file-name slot; every name here is missing, so its box shows what was tried
// and the menu goes on to the final Escape.
struct Typed {
  const char* keys;
  const char* tried;
};
void PrintTo(const Typed& t, std::ostream* os) { *os << t.keys; }

class MenuTyping : public CountryMenu, public ::testing::WithParamInterface<Typed> {};

// The k answers the box and the last Escape leaves the menu. That Escape is needed even when the
// script itself ends in one, because an Escape in the slot ends only the typing.
TEST_P(MenuTyping, NameIsTriedAndTheSlotRestored) {
  const Typed& t = GetParam();
  test_support::TempDir dir;
  InDirectory in(dir.path());
  EXPECT_FALSE(run_menu(std::string(to_slot) + t.keys + " k <Esc>"));
  const std::size_t box = find_line(trace(), text(464, 300, 7, "File not found:"));
  ASSERT_NE(box, none);
  EXPECT_EQ(trace()[box + 1], text(std::string_view(t.tried).size() <= 8 ? 484 : 474, 310, 7, t.tried));
  // After the box the slot is empty again and names team.086.
  const std::size_t label = find_line(trace(), text(410, 63, 2, "Load File->"), box);
  ASSERT_NE(label, none);
  EXPECT_EQ(trace()[label + 1], bar(502, 62, 631, 69, 0));
  EXPECT_EQ(land(), land_bytes("team.086"));
  EXPECT_TRUE(platform::headless_keys_used_up());
}

// A name holds at most 12 characters, so the M of the 13-letter script is dropped. Backspace with
// nothing typed has no effect and does not end the typing.
INSTANTIATE_TEST_SUITE_P(Rules, MenuTyping,
                         ::testing::Values(Typed{"abc <Enter>", "ABC"},
                                           Typed{"ABCDEFGHIJKLM <Enter>", "ABCDEFGHIJKL"},
                                           Typed{"<Backspace> AB <Enter>", "AB"},
                                           Typed{"ABC <Backspace> D <Enter>", "ABD"},
                                           // Escape ends the typing only; the name is tried.
                                           Typed{"AB <Esc>", "AB"},
                                           Typed{"A <Backspace> <Enter>", ""},
                                           // An arrow key leaves no byte in the name.
                                           Typed{"A <Left> B <Enter>", "AB"}),
                         [](const ::testing::TestParamInfo<Typed>& param) {
                           return std::to_string(param.index) + "_" + case_name(param.param.keys);
                         });

TEST_F(CountryMenu, TypingDrawsTheNameAsItGrowsAndShrinks) {
  test_support::TempDir dir;
  InDirectory in(dir.path());
  run_menu(std::string(to_slot) + "ab <Backspace> <Enter> k <Esc>");
  const std::size_t start = find_line(trace(), bar(502, 62, 631, 69, 0));
  ASSERT_NE(start, none);
  // The slot is blanked and its label highlighted, then the whole name is redrawn from x 502 after
  // each letter. Backspace blanks the cell of the removed letter, the second one at 502 + 8 = 510,
  // before the shorter name is drawn.
  const std::vector<std::string> expected = {
      bar(502, 62, 631, 69, 0), text(410, 63, 7, "Load File->"), text(502, 63, 7, "A"),
      text(502, 63, 7, "AB"),   bar(510, 63, 516, 69, 0),        text(502, 63, 7, "A"),
  };
  ASSERT_LE(start + expected.size(), trace().size());
  EXPECT_EQ(std::vector<std::string>(trace().begin() + start, trace().begin() + start + expected.size()),
            expected);
}

TEST_F(CountryMenu, InformationPagesReturnWithTheCursorInPlace) {
  // Escape only turns the pages; the third one ends the menu.
  EXPECT_FALSE(run_menu("<Right> <Down*3> i <Esc> <Esc> <Esc>"));
  EXPECT_EQ(state.box.x, 250);
  EXPECT_EQ(state.box.y, 30);
  EXPECT_EQ(land(), land_bytes("team.043"));
  // Starting from the second page's heading skips the same text in the menu's first drawing. It is
  // the last text the information pages leave behind, so what follows is the menu's own work.
  const std::size_t back = find_line(trace(), text(504, 430, 7, "ESC = QUIT"),
                                     find_line(trace(), text(150, 5, 7, "Pitchora Information Page 2/2")));
  ASSERT_NE(back, none);
  // Here the labels come after the fixed texts, the reverse of the first drawing, so entry 0 is at
  // back + 1 and entry 85 at back + 86. Only the cursor's two lines follow.
  ASSERT_EQ(trace().size(), back + 1 + 86 + 2);
  EXPECT_EQ(trace()[back + 1], text(4, 2, 7, "ALBANIE"));
  EXPECT_EQ(trace()[back + 86], text(504, 52, 7, "=   OCEANIA    ="));
  EXPECT_EQ(std::vector<std::string>(trace().end() - 2, trace().end()), menu_cursor(250, 30, 4));
}

struct BoxCase {
  const char* name;
  int x;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class FileBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FileBox, ShowsTitleNameAndKeyHintThenClears) {
  start_screen("<Esc>");
  shell::file_box("File too short:", GetParam().name);
  // The whole trace is compared, so nothing else may be drawn. The closing bar starts two rows
  // above the frame, at 295 instead of 297, and covers the box with colour 0 once the key is read.
  EXPECT_EQ(test_support::trace_lines(),
            (std::vector<std::string>{text(464, 300, 7, "File too short:"), text(GetParam().x, 310, 7, GetParam().name),
                                      text(454, 320, 7, "< Press any key >"), rect(440, 297, 607, 330, 4),
                                      bar(440, 295, 607, 330, 0)}));
  EXPECT_TRUE(platform::headless_keys_used_up());
}

// The box of a held file: its longer title keeps the middle of the others, the box widened
// to hold it, and the name and hint stay where they are.
TEST(HeldFileBox, WidensForItsLongerTitle) {
  start_screen("<Esc>");
  shell::file_box(shell::held_file_title, "team.013");
  // The 26 characters take 208 pixels from 420, which puts the middle at 524; the 15 of "File too
  // short:" take 120 from 464, with the same middle. The frame grows by 28 pixels on each side,
  // and the closing bar must grow with it or its edges would stay on the screen.
  EXPECT_EQ(test_support::trace_lines(),
            (std::vector<std::string>{text(420, 300, 7, "In use by another program:"), text(484, 310, 7, "team.013"),
                                      text(454, 320, 7, "< Press any key >"), rect(412, 297, 635, 330, 4),
                                      bar(412, 295, 635, 330, 0)}));
}

// Eight and nine characters stand on either side of the step in the name's position.
INSTANTIATE_TEST_SUITE_P(NameWidths, FileBox,
                         ::testing::Values(BoxCase{"team.013", 484}, BoxCase{"12345678", 484},
                                           BoxCase{"123456789", 474}, BoxCase{"MYTEAM.DAT12", 474}),
                         [](const ::testing::TestParamInfo<BoxCase>& param) { return case_name(param.param.name); });

}  // namespace
