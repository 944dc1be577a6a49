// The mouse through pitchora-replay: each click and wheel script against the same script
// written with keys gives equal traces from the moment the cursor is placed, and equal
// saved files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/replay.h"

namespace {

using test_support::DemoRun;
using test_support::read_file;
using test_support::read_lines;

// What one run leaves to compare: its trace lines and the bytes of the file it saved. The latter
// stay empty for a case that names no file, so that comparison then holds trivially.
struct Outcome {
  std::vector<std::string> trace;
  std::string saved;
};

// Each call builds its own DemoRun, so the mouse run and the keys run write to separate
// directories and neither finds the other's save.
Outcome run(const std::string& script, const char* saved_name) {
  DemoRun demo;
  demo.keys(script, {"--trace", (demo.dir / "trace.txt").string()});
  // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void; after
  // a failed exit the files are still read.
  EXPECT_EQ(demo.result.exit_code, 0) << script << "\n" << demo.result.out;
  Outcome r{read_lines(demo.dir / "trace.txt"), ""};
  if (saved_name) r.saved = read_file(demo.dir / saved_name);
  return r;
}

// The trace from the first line `placed` on (the cursor drawn at its new place); the whole
// trace for an empty one.
std::vector<std::string> from(const std::vector<std::string>& trace, const std::string& placed) {
  if (placed.empty()) return trace;
  const auto at = std::find(trace.begin(), trace.end(), placed);
  // The match is on a whole line and its first occurrence. If it is missing, the failure is
  // recorded here and an empty range is returned, so two traces that both lack it still fail the
  // test.
  EXPECT_NE(at, trace.end()) << placed;
  return {at, trace.end()};
}

// Leaves the intro, loads the menu's first country (team.000) and opens its first club.
constexpr const char* open_club = "x <Enter> <Enter> ";
// Starts on a team screen: Escape to the club list, Escape to the save question, y, a key to go on
// after the save, and Escape out of the menu.
constexpr const char* save_and_quit = " <Esc> <Esc> y <Enter> <Esc>";

struct MouseCase {
  const char* name;
  std::string mouse, keys;
  // Needed because arrow keys draw the cursor at each step on the way while a click goes straight
  // there; empty compares the whole traces.
  const char* placed;  // the trace line from which both agree
  // Null when the script saves nothing.
  const char* saved;   // the file the run saves
};

std::string team(const std::string& middle) { return open_club + middle + save_and_quit; }

// Key counts and rectangles must agree with the click. On the team screen player rows are 20
// pixels apart from y 77 and skill columns 40 apart from x 367: <Down*5> <Right*3> gives
// 77+100=177 and 367+120=487, the rectangle that holds 490,180. List rows are 10 apart from y 1,
// so a click at y 135 is row 13, at 131 to 140.
const MouseCase mouse_cases[] = {
    // The team screen; the cursor starts on player 0's passing.
    {"click on a skill", team("<Click:490,180> +"), team("<Down*5> <Right*3> +"), "rect 487 177 509 189 4", "team.x00"},
    {"wheel up, two notches", team("<WheelUp:490,180*2>"), team("<Down*5> <Right*3> + +"), "rect 487 177 509 189 4",
     "team.x00"},
    {"wheel down on a kit colour", team("<WheelDown:300,440>"), team("<Down*18> -"), "rect 249 438 345 449 4",
     "team.x00"},
    {"click on a player's name", team("<Click:50,120> \"ABC\" <Enter>"), team("<Down*2> <Left*5> <Enter> \"ABC\" <Enter>"),
     "rect 0 117 175 129 4", "team.x00"},
    {"click on the coach", team("<Click:200,12> \"BOSS\" <Enter>"), team("<Up*2> <Enter> \"BOSS\" <Enter>"),
     "rect 99 8 275 18 4", "team.x00"},
    {"click on a row with a swap pending", team("c <Click:610,240>"), team("c <Down*8> <Right*6> c"),
     "rect 607 237 629 249 4", "team.x00"},
    {"click beside the fields of a row with a swap pending", team("c <Click:300,245>"), team("c <Down*8> c"),
     "rect 367 237 389 249 4", "team.x00"},
    {"clicks and wheel on no field, a click on the cursor's field", team("<Click:630,470> <WheelUp:5,60> <Click:370,80> +"),
     team("+"), "", "team.x00"},
    {"double click on a skill", team("<DoubleClick:490,180> +"), team("<Down*5> <Right*3> +"), "rect 487 177 509 189 4",
     "team.x00"},
    // The club list and the country menu.
    {"click on a club, then Enter", "x <Enter> <Click:20,35> <Enter>" + std::string(save_and_quit),
     "x <Enter> <Down*3> <Enter>" + std::string(save_and_quit), "rect 1 31 132 40 4", "team.x00"},
    {"double click on a club", "x <Enter> <DoubleClick:20,35>" + std::string(save_and_quit),
     "x <Enter> <Down*3> <Enter>" + std::string(save_and_quit), "rect 1 31 132 40 4", "team.x00"},
    {"double click on a country", "x <DoubleClick:20,135> <Enter>" + std::string(save_and_quit),
     "x <Down*13> <Enter> <Enter>" + std::string(save_and_quit), "rect 1 131 132 140 4", "team.x13"},
    {"click on Load File", "x <Click:450,65> \"TEAM.000\" <Enter> <Enter>" + std::string(save_and_quit),
     "x <Right*2> <Down*6> <Enter> \"TEAM.000\" <Enter> <Enter>" + std::string(save_and_quit), "rect 501 61 632 70 4",
     "team.x00"},
    {"England: a click on the second half", "x <DoubleClick:20,85> <Click:300,245> <Enter>" + std::string(save_and_quit),
     "x <Down*8> <Enter> <Down> <Enter> <Enter>" + std::string(save_and_quit), "rect 224 239 425 249 4", "team.x08"},
    // A click counts as a key; a double click as one.
    {"intro", "<Click:5,5> <Esc>", "x <Esc>", "", nullptr},
    {"information pages", "x i <Click:1,1> <Click:1,1> <Esc>", "x i x x <Esc>", "", nullptr},
    {"a double click turns one page", "x i <DoubleClick:1,1> <Esc> <Esc>", "x i x <Esc> <Esc>", "", nullptr},
    {"text sheet", team("p <Click:1,1> +"), team("p x +"), "", "team.x00"},
    {"file box", "x <Right> <Down*12> <Enter> <Click:1,1> <Esc>", "x <Right> <Down*12> <Enter> x <Esc>", "", nullptr},
    {"after the save", std::string(open_club) + "<Esc> <Esc> y <Click:1,1> <Esc>", team(""), "", "team.x00"},
};

class MouseAsKeys : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseAsKeys, GivesTheTraceAndFilesOfTheKeys) {
  const MouseCase& c = GetParam();
  const Outcome mouse = run(c.mouse, c.saved);
  const Outcome keys = run(c.keys, c.saved);
  // Compared inside EXPECT_TRUE, so a mismatch reports the case name and not two whole traces or
  // binary files.
  EXPECT_TRUE(from(mouse.trace, c.placed) == from(keys.trace, c.placed)) << c.name;
  EXPECT_TRUE(mouse.saved == keys.saved) << c.name;
}

// gtest accepts only letters, digits and underscores here, and names must be unique within the
// suite: "click on a skill" becomes click_on_a_skill, and two cases differing only in punctuation
// would clash.
std::string case_name(const ::testing::TestParamInfo<MouseCase>& param) {
  std::string name = param.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, MouseAsKeys, ::testing::ValuesIn(mouse_cases), case_name);

}  // namespace
