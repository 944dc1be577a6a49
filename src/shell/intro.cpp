// The animated title: two lines grow out to the screen edges, then boxes with club names
// pop up above and below the band between them while the title lines take turns inside it.
#include "shell/intro.h"

#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

namespace shell {

namespace {

constexpr const char* clubintro[] = {
    "FEYENOORD", "AFC AJAX", "P.S.V", "ANDERLECHT", "CLUB BRUGGE",
    // 0x9A is the U with diaeresis of code page 437.
    ("FC BAYERN M\x9A" "NCHEN"), "BORUSSIA DORTMUND", "MANCHESTER UNITED", "LIVERPOOL",
    "ARSENAL", "CHELSEA", "AC MILAN", "JUVENTUS", "INTERNAZIONALE", "SAMPDORIA", "PARMA",
    "REAL MADRID", "BARCELONA", "DEPORTIVO LA CORUNA", "ATLETICO MADRID", "APOEL NICOSIA",
    "AS MONACO", "PARIS SAINT-GERMAIN", "GIRONDINS BORDEAUX", "AJ AUXERRE", "PANATHINAIKOS",
    "RAPID VIENNA", "FC PORTO", "BENFICA", "CELTIC", "GLASCOW RANGERS", "GALATASARAY",
    "FENERBAHCE",
};
constexpr int club_count = sizeof clubintro / sizeof clubintro[0];
static_assert(club_count == 33);

// Every tenth box brings the next title line into the band.
struct TitleLine {
  int x;
  const char* text;
};
constexpr TitleLine title_lines[] = {
    {50, "Pitchora"},
    {45, "Soccer Team Editor"},
    {40, " v2.2, Programmed "},
    {55, "       by        "},
    {55, "  Bas Hoekschop  "},
    {55, "       and       "},
    {50, " Tom Strafschop  "},
    {50, "    April 1997   "},
};
constexpr int boxes_per_cycle = 85;

// The credit lines fill the band exactly as the fixed lines around them do.
constexpr bool seventeen_wide(const char* text) { return std::char_traits<char>::length(text) == 17; }
static_assert(seventeen_wide(title_lines[4].text) && seventeen_wide(title_lines[6].text) &&
              seventeen_wide(title_lines[7].text));

// The last band line's y, and the first one's: boxes keep clear of the rows between.
constexpr int band_top = 211;
constexpr int band_bottom = 295;

// A random number below n, spread over the generator's whole range.
int random_below(int n) { return platform::rand() * n / 32768; }

void grow_lines() {
  for (int teller = 0; teller <= 320; ++teller) {
    platform::line(320 - teller, band_top, 320 + teller, band_top);
    platform::line(320 - teller, band_bottom, 320 + teller, band_bottom);
    platform::delay(1);
  }
}

void draw_box() {
  const int xintro = random_below(479);
  int yintro = random_below(450);
  // A box's top at 0..200 or 300..449 keeps its 11 rows off the band.
  while (yintro > 200 && yintro < 300) yintro = random_below(450);
  const int clubrd = random_below(club_count);
  platform::setfillstyle(platform::SOLID_FILL, 0);
  platform::setcolor(1 + random_below(15));
  platform::bar(xintro, yintro, xintro + 160, yintro + 10);
  platform::rectangle(xintro, yintro, xintro + 160, yintro + 10);
  platform::outtextxy(xintro + 3, yintro + 2, clubintro[clubrd]);
}

void show_title_line(const TitleLine& title) {
  platform::settextstyle(platform::DEFAULT_FONT, platform::HORIZ_DIR, 4);
  platform::setcolor(15);
  platform::setfillstyle(platform::SOLID_FILL, 0);
  platform::bar(0, 220, 639, 280);
  platform::outtextxy(title.x, 240, title.text);
  platform::settextstyle(platform::DEFAULT_FONT, platform::HORIZ_DIR, 1);
}

// The boxes of a cycle are cleared away; the band with its title line stays.
void wipe_boxes() {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(0, 0, 639, band_top - 1);
  platform::bar(0, band_bottom + 1, 639, 479);
}

// A key or a click ends the intro; the wheel and a double click's second half do not.
bool ends_intro(const platform::Input& input) {
  return !input.mouse || input.mouse->action == platform::MouseAction::click;
}

}  // namespace

void intro() {
  platform::setcolor(7);
  // Keys typed during the opening second wait until the lines are out.
  platform::delay(700);
  grow_lines();
  platform::srand(static_cast<unsigned>(platform::time_now()));
  int introteller = 0;
  do {
    while (!platform::kbhit()) {
      ++introteller;
      draw_box();
      platform::delay(300);
      if (introteller % 10 == 0 && introteller <= 80) show_title_line(title_lines[introteller / 10 - 1]);
      if (introteller == boxes_per_cycle) {
        introteller = 0;
        wipe_boxes();
      }
    }
  } while (!ends_intro(platform::read_input()));
}

}  // namespace shell
