/*
 * Feeds key scripts to the England half chooser and checks its return value (1 for the first
 * option, 0 for the second) and the lines it leaves in the trace. The parameterised test covers
 * the keys, and the screen test covers the drawing order. start_screen has to come before the
 * call, since it supplies the keys the chooser reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/menu.h"
#include "shell_screen.h"

namespace {

using namespace shell_test;

std::vector<std::string> first_option_frame(int colour) {
  return {rect(224, 228, 425, 238, colour), rect(223, 227, 426, 239, colour)};
}
// The first option's frame moved down 11 rows. The two overlap: the first one's bottom edges lie
// on rows 238 and 239, as do this one's top edges. The old frame must therefore be erased before
// the new one is drawn, or the erasing would cut into it.
std::vector<std::string> second_option_frame(int colour) {
  return {rect(224, 239, 425, 249, colour), rect(223, 238, 426, 250, colour)};
}

struct Choice {
  const char* keys;
  int premier;
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.keys; }

class EnglandChoice : public ::testing::TestWithParam<Choice> {};

// Only Enter leaves: every key of the script is read before the choice returns.
TEST_P(EnglandChoice, ArrowsChooseAndOnlyEnterLeaves) {
  start_screen(GetParam().keys);
  EXPECT_EQ(shell::england_choice(), GetParam().premier);
  EXPECT_TRUE(platform::headless_keys_used_up());
}

// The ends do not wrap: a second Down still gives 0 and Up from the start still gives 1.
INSTANTIATE_TEST_SUITE_P(Keys, EnglandChoice,
                         ::testing::Values(Choice{"<Enter>", 1}, Choice{"<Down> <Enter>", 0},
                                           Choice{"<Down> <Down> <Enter>", 0}, Choice{"<Up> <Enter>", 1},
                                           Choice{"<Down> <Up> <Enter>", 1},
                                           Choice{"<Esc> <Down> <Esc> <Esc> <Enter>", 0},
                                           // A plain P has the code of Down's scan code.
                                           Choice{"P <Enter>", 1}),
                         [](const ::testing::TestParamInfo<Choice>& param) {
                           // The index keeps test names unique, as googletest requires, even if
                           // two scripts reduce to the same name.
                           return std::to_string(param.index) + "_" + case_name(param.param.keys);
                         });

TEST(EnglandChoiceScreen, ShowsBothHalvesAndFramesTheChosenOne) {
  start_screen("<Down> <Enter>");
  shell::england_choice();
  const std::vector<std::string>& trace = test_support::trace_lines();
  const std::vector<std::string> screen = {
      "clear",
      text(277, 180, 7, "! VIEW !"),
      text(280, 200, 7, "England"),
      line(280, 210, 335, 210, 7),
      text(230, 230, 7, "Premier & First Division"),
      text(230, 241, 7, "Second  & Third Division"),
  };
  // Six screen lines and the two of the first frame must exist before the slices below are taken.
  ASSERT_GE(trace.size(), screen.size() + 2);
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 6), screen);
  EXPECT_EQ(std::vector<std::string>(trace.begin() + 6, trace.begin() + 8), first_option_frame(4));
  // After Down the first option's frame is erased and the second one's drawn.
  const std::size_t erased = find_line(trace, first_option_frame(0)[0]);
  ASSERT_NE(erased, none);
  EXPECT_EQ(trace[erased + 1], first_option_frame(0)[1]);
  EXPECT_EQ(trace[erased + 2], second_option_frame(4)[0]);
  EXPECT_EQ(trace[erased + 3], second_option_frame(4)[1]);
}

}  // namespace
