// Where the save screen puts the lines that report a save: each one inside the screen's
// 640 pixels, however long the reason or the path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace loadsave {

// A text of the 8x8 font at size 1, at pixel (x, y).
struct ScreenText {
  int x = 0;
  int y = 0;
  std::string text;
};

// "Save failed:" and reason from (250, 415), the reason at x 370 where it fits there, else
// both moved left (and the reason broken at blanks where even that is too narrow); below
// them path, the full path the save tried, on as many lines as it needs (its middle left out
// beyond five lines in all); last "< Press any key >" at (270, 440) or below the rest. reason
// and path are UTF-8, drawn in code page 437 ('?' for a character it lacks).
std::vector<ScreenText> failure_lines(std::string_view reason, std::string_view path);

// The line a save adds when the loaded file (loaded_name) changed on disk since the load.
ScreenText changed_on_disk_line(std::string_view loaded_name);

}  // namespace loadsave
