// The save screen's report lines: where a short reason and path stand, and that every
// message the writer can give, with any path, stays inside the screen.
#include "loadsave/save_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "teamdata/teamfile.h"

namespace {

using loadsave::ScreenText;

std::vector<std::string> reasons_the_writer_gives() {
  std::vector<std::string> reasons = {teamdata::too_short_reason, teamdata::fewer_clubs_reason};
  for (int error = 0; error < 134; ++error) {
    reasons.emplace_back(std::strerror(error));
    reasons.push_back(std::string(teamdata::backup_failure_reason) + std::strerror(error));
  }
  return reasons;
}

std::string path_of_length(std::size_t length) {
  std::string path = "/";
  while (path.size() + 9 < length) path += "pitchora/";
  path += std::string(length - path.size(), 'x');
  return path;
}

bool overlaps(const ScreenText& a, const ScreenText& b) {
  const int a_end = a.x + 8 * static_cast<int>(a.text.size());
  const int b_end = b.x + 8 * static_cast<int>(b.text.size());
  return a.y < b.y + 8 && b.y < a.y + 8 && a.x < b_end && b.x < a_end;
}

TEST(SaveScreen, ShortReasonAndPathStandWhereTheSavedNameWould) {
  const std::vector<ScreenText> lines = loadsave::failure_lines("Is a directory", "/data/team.x00");
  ASSERT_EQ(lines.size(), 4u);
  const ScreenText expected[] = {{250, 415, "Save failed:"},
                                 {370, 415, "Is a directory"},
                                 {250, 425, "/data/team.x00"},
                                 {270, 440, "< Press any key >"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].x, expected[i].x) << i;
    EXPECT_EQ(lines[i].y, expected[i].y) << i;
    EXPECT_EQ(lines[i].text, expected[i].text) << i;
  }
}

// The names and words of the system are UTF-8; the screen's font is code page 437, which has
// o-umlaut (0x94) but no Cyrillic and no Polish letters.
TEST(SaveScreen, PathAndReasonAreDrawnInCodePage437) {
  const std::vector<ScreenText> lines =
      loadsave::failure_lines("Zugriff verweigert f\xC3\xBCr J\xC3\xB6rg", "/home/J\xC3\xB6rg/\xD0\x9A\xD0\xBE \xC5\x81\xC3\xB3" "d\xC5\xBA\xFF/team.x00");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].text, "Zugriff verweigert f\x81r J\x94rg");
  EXPECT_EQ(lines[2].text, "/home/J\x94rg/?? ?\xA2" "d??" "/team.x00");
  EXPECT_EQ(lines[2].x, 250);
}

TEST(SaveScreen, EveryMessageFitsTheScreenWithAnyPath) {
  for (const std::string& reason : reasons_the_writer_gives()) {
    for (std::size_t length : {1u, 48u, 49u, 80u, 81u, 160u, 240u, 241u, 400u, 4095u}) {
      const std::string path = path_of_length(length);
      SCOPED_TRACE(reason + ", path of " + std::to_string(length));
      const std::vector<ScreenText> lines = loadsave::failure_lines(reason, path);
      ASSERT_GE(lines.size(), 4u);
      EXPECT_EQ(lines.front().text, "Save failed:");
      EXPECT_EQ(lines.back().text, "< Press any key >");
      std::string shown_reason, shown_path;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const ScreenText& line = lines[i];
        EXPECT_GE(line.x, 0);
        EXPECT_LE(line.x + 8 * static_cast<int>(line.text.size()), 640) << line.text;
        EXPECT_LE(line.y + 8, 480) << line.text;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(line, lines[j])) << line.text << " / " << lines[j].text;
      }
      // The lines between the title and the hint: the reason's, then the path's.
      std::size_t i = 1;
      for (; i + 1 < lines.size() && shown_reason.size() < reason.size(); ++i)
        shown_reason += (shown_reason.empty() ? "" : " ") + lines[i].text;
      for (; i + 1 < lines.size(); ++i) shown_path += lines[i].text;
      EXPECT_EQ(shown_reason, reason);
      // Three lines at least are the path's; only a path longer than they hold loses its
      // middle, keeping its start and its file name.
      if (length <= 240 || shown_path == path) {
        EXPECT_EQ(shown_path, path);
      } else {
        EXPECT_EQ(shown_path.substr(0, 20), path.substr(0, 20));
        EXPECT_EQ(shown_path.substr(shown_path.size() - 20), path.substr(path.size() - 20));
        EXPECT_NE(shown_path.find("..."), std::string::npos);
      }
    }
  }
}

TEST(SaveScreen, ChangedOnDiskLineFitsForTheLongestName) {
  const ScreenText line = loadsave::changed_on_disk_line("ABCDEFGHIJKL");
  EXPECT_EQ(line.text, "ABCDEFGHIJKL changed on disk since it was loaded");
  EXPECT_EQ(line.y, 425);
  EXPECT_LE(line.x + 8 * static_cast<int>(line.text.size()), 640);
}

}  // namespace
