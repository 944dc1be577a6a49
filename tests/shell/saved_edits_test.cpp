// The saved-edits question: its box, its keys, and the menu choosing between a team file
// and the saved copy beside it.
#include "shell/saved_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/menu.h"
#include "shell_screen.h"
#include "support/replay.h"

namespace {

using namespace shell_test;
using shell::SavedEditsAnswer;

struct BoxCase {
  const char* name;
  std::vector<std::string> lines;
  int x;  // of the lines; the frame is 8 pixels left of them
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class QuestionBox : public ::testing::TestWithParam<BoxCase> {};

// The box stands right of the second column (x 384 on) and inside the screen, whatever
// the name's length; it is drawn once and cleared once.
TEST_P(QuestionBox, FitsBesideTheThirdColumnAndIsClearedAfterTheAnswer) {
  const BoxCase& c = GetParam();
  start_screen("y");
  EXPECT_EQ(shell::ask_saved_edits(c.name), SavedEditsAnswer::saved_copy);
  const int bottom = 300 + 10 * static_cast<int>(c.lines.size());
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < c.lines.size(); ++i)
    expected.push_back(text(c.x, 300 + 10 * static_cast<int>(i), 7, c.lines[i]));
  expected.push_back(rect(c.x - 8, 297, 631, bottom, 4));
  expected.push_back(bar(c.x - 8, 295, 631, bottom, 0));
  EXPECT_EQ(test_support::trace_lines(), expected);
  EXPECT_GE(c.x - 8, 384);
}

INSTANTIATE_TEST_SUITE_P(
    Names, QuestionBox,
    ::testing::Values(
        BoxCase{"team.x13", {"team.x13 holds saved edits.", "Continue from them? (y/n)"}, 407},
        BoxCase{"TEAMS.x13", {"TEAMS.x13 holds saved edits.", "Continue from them? (y/n)"}, 399},
        BoxCase{"MYTEAM.xAT12", {"MYTEAM.xAT12", "holds saved edits.", "Continue from them? (y/n)"}, 423}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return case_name(param.param.name); });

struct KeyCase {
  const char* keys;
  SavedEditsAnswer answer;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.keys; }

class QuestionKeys : public ::testing::TestWithParam<KeyCase> {};

// Every key of the script is read: the ones before the answer are passed over.
TEST_P(QuestionKeys, OnlyYNAndEscapeAnswer) {
  start_screen(GetParam().keys);
  EXPECT_EQ(shell::ask_saved_edits("team.x13"), GetParam().answer);
  EXPECT_TRUE(platform::headless_keys_used_up());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, QuestionKeys,
    ::testing::Values(KeyCase{"y", SavedEditsAnswer::saved_copy}, KeyCase{"Y", SavedEditsAnswer::saved_copy},
                      KeyCase{"n", SavedEditsAnswer::file}, KeyCase{"N", SavedEditsAnswer::file},
                      KeyCase{"<Esc>", SavedEditsAnswer::back},
                      KeyCase{"k <Enter> <Space> i q <Click:500,305> n", SavedEditsAnswer::file},
                      // Shift+F6's scan code is the code of 'Y': an extended key is no answer.
                      KeyCase{"<0x00> <0x59> <Up> <0x00> <0x4E> <Esc>", SavedEditsAnswer::back}),
    [](const ::testing::TestParamInfo<KeyCase>& param) {
      return std::to_string(param.index) + "_" + case_name(param.param.keys);
    });

// The menu on a scratch directory: FRANCE's file, team.013, and what stands beside it.
struct MenuCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::string keys;
  bool opens;
  const char* land;      // when the menu returns
  const char* bytes;     // the bytes handed to the load, when it opens
  const char* asked;     // the saved copy's name in the question, or nullptr
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }

class MenuSavedCopy : public ::testing::TestWithParam<MenuCase> {
 protected:
  shell::EditorState state;
  teamdata::FileBytes file;
};

constexpr char france[] = "<Down*13> <Enter> ";
constexpr char slot[] = "<Right*2> <Down*6> <Enter> ";

TEST_P(MenuSavedCopy, AsksWhenTheSavedCopyDiffersAndLoadsTheOneChosen) {
  const MenuCase& c = GetParam();
  test_support::TempDir dir;
  for (const auto& [name, bytes] : c.files) {
    if (bytes == "/") {
      std::filesystem::create_directory(dir / name);
    } else {
      test_support::write_file(dir / name, bytes);
    }
  }
  InDirectory in(dir.path());
  start_screen(c.keys);
  shell::copy_menu_labels(state);
  EXPECT_EQ(shell::country_menu(state, file), c.opens);
  EXPECT_TRUE(platform::headless_keys_used_up());
  EXPECT_EQ(std::string(state.country.land, sizeof state.country.land), land_bytes(c.land));
  if (c.opens) {
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.bytes);
  }
  const std::vector<std::string>& trace = test_support::trace_lines();
  const bool asked = std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
    return line.find("Continue from them?") != std::string::npos;
  });
  EXPECT_EQ(asked, c.asked != nullptr);
  if (c.asked != nullptr) {
    const std::string first = std::string(c.asked) + " holds saved edits.";
    EXPECT_NE(find_line(trace, text(631 - 8 - 8 * static_cast<int>(first.size()), 300, 7, first)), none);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuSavedCopy,
    ::testing::Values(
        MenuCase{"y loads the saved copy", {{"team.013", "file"}, {"team.x13", "saved"}}, std::string(france) + "y",
                 true, "team.x13", "saved", "team.x13"},
        MenuCase{"n loads the file", {{"team.013", "file"}, {"team.x13", "saved"}}, std::string(france) + "N",
                 true, "team.013", "file", "team.x13"},
        // The menu goes on with FRANCE's own name; the second Escape ends it.
        MenuCase{"Escape loads neither", {{"team.013", "file"}, {"team.x13", "saved"}},
                 std::string(france) + "<Esc> <Esc>", false, "team.013", "", "team.x13"},
        MenuCase{"other keys leave the question standing", {{"team.013", "file"}, {"team.x13", "saved"}},
                 std::string(france) + "k <Enter> <Down> i Y", true, "team.x13", "saved", "team.x13"},
        MenuCase{"equal bytes ask nothing", {{"team.013", "same"}, {"team.x13", "same"}}, france, true,
                 "team.013", "same", nullptr},
        MenuCase{"saved copy found without case", {{"team.013", "file"}, {"TEAM.X13", "saved"}},
                 std::string(france) + "y", true, "TEAM.X13", "saved", "TEAM.X13"},
        MenuCase{"a directory is no saved copy", {{"team.013", "file"}, {"team.x13", "/"}}, france, true,
                 "team.013", "file", nullptr},
        MenuCase{"typed name", {{"team.013", "file"}, {"team.x13", "saved"}},
                 std::string(slot) + "team.013 <Enter> y", true, "team.x13", "saved", "team.x13"},
        // The saved copy of what entry 9 opens, team.076.
        MenuCase{"after the number change", {{"team.076", "file"}, {"team.x76", "saved"}, {"team.x09", "other"}},
                 "<Down*9> <Enter> y", true, "team.x76", "saved", "team.x76"},
        // A saved copy typed at "Load File->" is its own save name.
        MenuCase{"the saved copy typed", {{"team.013", "file"}, {"team.x13", "saved"}},
                 std::string(slot) + "team.x13 <Enter>", true, "TEAM.X13", "saved", nullptr},
        // ABCDEFGHIJKL.x is longer than a name the menu holds.
        MenuCase{"a save name too long for the menu", {{"ABCDEFGHIJKL", "file"}, {"ABCDEFGHIJKL.x", "saved"}},
                 std::string(slot) + "abcdefghijkl <Enter>", true, "ABCDEFGHIJKL", "file", nullptr}),
    [](const ::testing::TestParamInfo<MenuCase>& param) { return case_name(param.param.what); });

// After Escape the menu comes back as after a "File not found:" box: the slot's label
// green again, its field empty, the cursor drawn where it was.
TEST(MenuSavedCopyRedraw, EscapeOnTheSlotRestoresItAsAfterAMissingFile) {
  test_support::TempDir dir;
  test_support::write_file(dir / "team.013", "file");
  test_support::write_file(dir / "team.x13", "saved");
  InDirectory in(dir.path());
  start_screen(std::string(slot) + "team.013 <Enter> <Esc> <Esc>");
  shell::EditorState state;
  teamdata::FileBytes file;
  shell::copy_menu_labels(state);
  EXPECT_FALSE(shell::country_menu(state, file));
  const std::vector<std::string>& trace = test_support::trace_lines();
  const std::size_t cleared = find_line(trace, bar(399, 295, 631, 320, 0));
  ASSERT_NE(cleared, none);
  std::vector<std::string> expected = {bar(399, 295, 631, 320, 0), text(410, 63, 2, "Load File->"),
                                       bar(502, 62, 631, 69, 0)};
  for (const std::string& r : menu_cursor(500, 60, 4)) expected.push_back(r);
  EXPECT_EQ(std::vector<std::string>(trace.begin() + static_cast<std::ptrdiff_t>(cleared), trace.end()), expected);
  EXPECT_EQ(std::string(state.country.land, sizeof state.country.land), land_bytes("team.086"));
}

}  // namespace
