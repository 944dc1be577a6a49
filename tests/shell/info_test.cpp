#include "shell/info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_screen.h"

namespace {

using namespace shell_test;

class InfoPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Escape is a key like any other here: it turns the page.
    start_screen("<Esc> <Esc>");
    shell::info();
    // A key left over would mean that a page did not wait for one.
    ASSERT_TRUE(platform::headless_keys_used_up());
  }
  const std::vector<std::string>& trace() const { return test_support::trace_lines(); }
  // Where the second page starts (its clear).
  std::size_t page2() const { return find_line(trace(), "clear", 1); }
};

TEST_F(InfoPages, EachPageHasFrameHeadingAndKeyHint) {
  struct Page {
    std::size_t from;
    const char* heading;
  };
  // Each start is the index of that page's clear, so frame, heading and underline follow at
  // offsets 1, 2 and 3.
  for (const Page& p : {Page{0, "Pitchora Information Page 1/2"}, Page{page2(), "Pitchora Information Page 2/2"}}) {
    ASSERT_LT(p.from + 4, trace().size());
    EXPECT_EQ(trace()[p.from + 1], rect(0, 0, 639, 479, 4));
    EXPECT_EQ(trace()[p.from + 2], text(150, 5, 7, p.heading));
    EXPECT_EQ(trace()[p.from + 3], line(148, 13, 478, 13, 7));
  }
  // Each page ends with its hint, just before its key is read.
  EXPECT_EQ(trace()[page2() - 1], text(500, 460, 7, "< Press any key >"));
  EXPECT_NE(find_line(trace(), text(500, 460, 7, "< Press any key >"), page2()), none);
}

TEST_F(InfoPages, TextsStandAtTheirPlacesAndColours) {
  struct Placed {
    bool second_page;
    std::string line;
  };
  // The price text is split after \x9C because a hex escape takes in all hex digits that follow,
  // and would swallow the 25.
  const std::vector<Placed> expected = {
      {false, text(5, 40, 2, "*")},
      {false, text(15, 40, 7, "The PTRA Team Editor is made for several applications:")},
      {false, text(5, 255, 2, "-")},
      {false, text(15, 426, 7, "Pounds. And the lowest price is \x9C" "25.000.")},
      {true, text(15, 56, 7, "c:\\games\\ptra\\data), otherwise the editor will be unable to find the team-")},
      {true, text(15, 150, 15, "NEW in PTRA Team Editor v2.2")},
      {true, rect(12, 148, 40, 158, 14)},
      {true, text(330, 285, 7, "Pitchora Team Editor")},
      {true, line(330, 293, 616, 293, 7)},
      {true, text(350, 322, 7, "                    (April 1997)")},
  };
  for (const Placed& p : expected) {
    const std::size_t at = find_line(trace(), p.line);
    ASSERT_NE(at, none) << p.line;
    // The first match decides the page, so a line drawn on both pages would count as the first
    // page's.
    EXPECT_EQ(at > page2(), p.second_page) << p.line;
  }
  // A paragraph's mark shares the y of its first line.
  EXPECT_EQ(trace()[find_line(trace(), text(5, 401, 2, "*")) + 1].rfind("text 15 401 7 h 1 \"If you're ready", 0), 0u);
}

TEST_F(InfoPages, OwnCreditsAndAddressesStandAtTheirPlaces) {
  struct Place {
    int x, y, colour;
  };
  // Only place and colour are fixed here. The wording may change, but exactly one non-empty text
  // must stand at each spot.
  for (const Place& p : {Place{95, 110, 15}, Place{95, 126, 15}, Place{350, 300, 7}, Place{350, 312, 7}}) {
    int found = 0;
    for (const std::string& l : trace()) {
      const std::optional<TextOp> op = parse_text(l);
      if (op && op->x == p.x && op->y == p.y && op->colour == p.colour && !op->text.empty()) ++found;
    }
    EXPECT_EQ(found, 1) << p.x << "," << p.y;
  }
}

// No text runs past the frame on the right or the bottom.
TEST_F(InfoPages, EveryTextFitsInsideTheFrame) {
  for (const std::string& l : trace()) {
    const std::optional<TextOp> op = parse_text(l);
    if (!op) continue;
    // A character is 8 pixels wide, so a text at x 15 can hold 78 of them: 15 + 624 = 639. The
    // loop also takes in the menu texts drawn after the pages.
    EXPECT_LE(op->x + 8 * static_cast<int>(op->text.size()), 639) << l;
    EXPECT_LE(op->y + 8, 479) << l;
  }
}

TEST_F(InfoPages, LeaveTheScreenClearedWithTheMenuTexts) {
  const std::size_t leave = find_last(trace(), "clear");
  ASSERT_GT(leave, page2());
  // The clear and five texts are all that is drawn on leaving; the country labels and the cursor
  // are left to the menu.
  ASSERT_EQ(trace().size(), leave + 6);
  EXPECT_EQ(trace()[leave + 1], text(410, 63, 2, "Load File->"));
  EXPECT_EQ(trace()[leave + 2], text(500, 120, 7, "(*) = Empty"));
  EXPECT_EQ(trace()[leave + 3].rfind("text 0 470 7 h 1 \"Pitchora Team Editor v2.2", 0), 0u);
  EXPECT_EQ(trace()[leave + 4], text(254, 430, 7, "I = INFO/HELP"));
  EXPECT_EQ(trace()[leave + 5], text(504, 430, 7, "ESC = QUIT"));
}

}  // namespace
