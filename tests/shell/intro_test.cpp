#include "shell/intro.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell_screen.h"

namespace {

using namespace shell_test;

// One club box as the trace shows it: its bar, frame and name.
struct Box {
  int x, y, colour;
  std::string name;
};

// What the intro drew, in order: the boxes, and each title line with the number of boxes
// drawn before it.
struct IntroTrace {
  std::vector<Box> boxes;
  struct Title {
    std::size_t boxes_before;
    TextOp line;
  };
  std::vector<Title> titles;
  std::vector<std::size_t> wipes_after;  // boxes drawn before each wipe
  std::vector<std::string> problems;
};

IntroTrace read_intro(const std::vector<std::string>& trace) {
  IntroTrace out;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (trace[i] == bar(0, 0, 639, 210, 0)) {
      out.wipes_after.push_back(out.boxes.size());
      if (i + 1 >= trace.size() || trace[i + 1] != bar(0, 296, 639, 479, 0)) out.problems.push_back("half wipe");
      continue;
    }
    const std::optional<TextOp> title = parse_text(trace[i]);
    if (title && title->size == 4) {
      if (trace[i - 1] != bar(0, 220, 639, 280, 0)) out.problems.push_back("title without band clear");
      out.titles.push_back({out.boxes.size(), *title});
      continue;
    }
    const std::optional<ShapeOp> box = parse_shape(trace[i], "bar");
    if (!box || box->x2 != box->x1 + 160 || box->y2 != box->y1 + 10) continue;
    const std::optional<TextOp> name = i + 2 < trace.size() ? parse_text(trace[i + 2]) : std::nullopt;
    if (box->colour != 0 || !name) {
      out.problems.push_back("box: " + trace[i]);
      continue;
    }
    if (trace[i + 1] != rect(box->x1, box->y1, box->x2, box->y2, name->colour)) out.problems.push_back(trace[i + 1]);
    if (name->x != box->x1 + 3 || name->y != box->y1 + 2 || name->size != 1) out.problems.push_back(trace[i + 2]);
    out.boxes.push_back({box->x1, box->y1, name->colour, name->text});
  }
  return out;
}

// The key was typed ahead: the opening second and the lines run out, then the loop sees
// the key at once and draws no box.
TEST(Intro, KeyTypedAheadWaitsForTheGrowingLines) {
  start_screen("x", 7);
  shell::intro();
  const std::vector<std::string>& trace = test_support::trace_lines();
  ASSERT_EQ(trace.size(), 642u);
  for (int teller = 0; teller <= 320; ++teller) {
    ASSERT_EQ(trace[2 * teller], line(320 - teller, 211, 320 + teller, 211, 7));
    ASSERT_EQ(trace[2 * teller + 1], line(320 - teller, 295, 320 + teller, 295, 7));
  }
  EXPECT_GE(platform::headless_elapsed_ms(), 700 + 321);
  EXPECT_TRUE(platform::headless_keys_used_up());
}

TEST(Intro, TitleLinesComeEveryTenBoxesAndTheCycleWipesAt85) {
  start_screen("<Idle:30000> x", 7);
  shell::intro();
  const IntroTrace intro = read_intro(test_support::trace_lines());
  EXPECT_TRUE(intro.problems.empty()) << intro.problems.front();
  ASSERT_GE(intro.boxes.size(), 96u);
  // The credit lines (counts 50, 70, 80) are ours; only their width and place are fixed.
  struct Title {
    int x;
    const char* text;
  };
  const Title expected[] = {{50, "Pitchora"}, {45, "Soccer Team Editor"}, {40, " v2.2, Programmed "},
                            {55, "       by        "}, {55, nullptr}, {55, "       and       "},
                            {50, nullptr}, {50, nullptr}};
  ASSERT_EQ(intro.titles.size(), 9u);
  for (std::size_t k = 0; k < 8; ++k) {
    const TextOp& title = intro.titles[k].line;
    EXPECT_EQ(title.x, expected[k].x) << k;
    EXPECT_EQ(title.y, 240);
    EXPECT_EQ(title.colour, 15);
    if (expected[k].text != nullptr) {
      EXPECT_EQ(title.text, expected[k].text);
    } else {
      EXPECT_EQ(title.text.size(), 17u) << title.text;
    }
  }
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(intro.titles[k].boxes_before, 10 * (k + 1));
  EXPECT_EQ(intro.wipes_after, std::vector<std::size_t>{85});
  // The count starts again after the wipe: box 95 brings the first line back.
  EXPECT_EQ(intro.titles[8].boxes_before, 95u);
  EXPECT_EQ(intro.titles[8].line.text, "Pitchora");
}

TEST(Intro, BoxesStayOffTheBandAndShowEveryClubInEveryColour) {
  start_screen("<Idle:400000> x", 3);
  shell::intro();
  const IntroTrace intro = read_intro(test_support::trace_lines());
  EXPECT_TRUE(intro.problems.empty()) << intro.problems.front();
  ASSERT_GT(intro.boxes.size(), 1000u);
  std::set<std::string> names;
  std::set<int> colours;
  for (const Box& b : intro.boxes) {
    EXPECT_TRUE(b.x >= 0 && b.x < 479) << b.x;
    // Top edge 0..200 or 300..449: the 11 rows of a box miss the lines at 211 and 295.
    EXPECT_TRUE((b.y >= 0 && b.y <= 200) || (b.y >= 300 && b.y < 450)) << b.y;
    names.insert(b.name);
    colours.insert(b.colour);
  }
  EXPECT_EQ(names.size(), 33u);
  EXPECT_TRUE(names.count("FC BAYERN M\x9A" "NCHEN"));
  EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(Intro, EndsWithTheTextSizeBackAtOne) {
  // The key comes right after a title line was drawn in size 4.
  start_screen("<Idle:4000> x", 7);
  shell::intro();
  const IntroTrace intro = read_intro(test_support::trace_lines());
  ASSERT_EQ(intro.titles.size(), 1u);
  EXPECT_EQ(intro.boxes.size(), 10u);
  platform::outtextxy(0, 0, "A");
  EXPECT_NE(test_support::trace_lines().back().find(" h 1 \"A\""), std::string::npos);
}

}  // namespace
