// The code tables' output operations.
//
// Sections: [tables] the skill values and their colours; [graphics] the ...xy operations.
#include "display/codes.h"

#include <array>
#include <cstddef>

#include "platform/graphics.h"
#include "teamdata/codes.h"
#include "teamdata/prices.h"

namespace display {

using teamdata::color_label;
using teamdata::div_label;
using teamdata::nat_label;
using teamdata::opstelling_label;
using teamdata::pos_label;
using teamdata::shirt_label;

namespace {

// ---- [tables] -------------------------------------------------------------------------

constexpr std::array<std::string_view, 16> skill_values = {
    "0", "1", "2",  "3",  "4",  "5",  "6",  "7",
    "8", "9", "10", "11", "12", "13", "14", "15",
};

// The skill values with a colour of their own; every other value keeps the caller's colour.
struct SkillColour {
  int value;
  int colour;
};
constexpr std::array<SkillColour, 3> skill_colours = {{
    {13, 4},
    {14, 6},
    {15, 15},
}};

void write_at(int x, int y, std::string_view label) {
  if (!label.empty()) platform::outtextxy(x, y, label);
}

}  // namespace

// ---- [graphics] -----------------------------------------------------------------------

void natxy(int xpos, int ypos, int nat) { write_at(xpos, ypos, nat_label(nat)); }

void outposxy(int xposwaarde, int yposwaarde, int8_t veldpos) {
  write_at(xposwaarde, yposwaarde, pos_label(veldpos));
}

void opstellingxy(int xpos, int ypos, int8_t opstelling) {
  write_at(xpos, ypos, opstelling_label(opstelling));
}

void divisie(int xpos, int ypos, int8_t code) { write_at(xpos, ypos, div_label(code)); }

void shirtxy(int xpos, int ypos, int8_t shirt) { write_at(xpos, ypos, shirt_label(shirt)); }

void outcolorxy(int xpos, int ypos, int8_t color) { write_at(xpos, ypos, color_label(color)); }

int waarde(int ypos, int8_t getal) {
  const std::string_view label = teamdata::price_label(getal);
  if (label.empty()) return 0;
  platform::outtextxy(267, ypos * 20, label);
  return teamdata::price_thousands(getal);
}

void outnumberxy(int x_waarde, int y_waarde, int8_t number) {
  for (const SkillColour& marked : skill_colours) {
    if (marked.value == number) platform::setcolor(marked.colour);
  }
  if (number >= 0 && number < static_cast<int>(skill_values.size())) write_at(x_waarde, y_waarde, skill_values[number]);
  // The next item of a row is drawn in the row colour again, whatever this value was.
  platform::setcolor(7);
}

}  // namespace display
