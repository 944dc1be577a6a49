// The two information pages and the menu's fixed texts, which the pages leave behind.
#include "shell/info.h"

#include <span>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

namespace shell {

namespace {

// One text line of a page; a paragraph's first line carries its mark.
struct PageLine {
  // Top row of the text. The rows are set by hand and nothing wraps or flows, so a line put in
  // between means moving the lines below it.
  int y;
  char mark;  // '*', '-' or 0 for none
  const char* text;
  int colour;
};

// At 8 pixels a character, text from x 15 has room for 78 characters: the longest lines here end
// at 15 + 78 * 8 - 1 = 638, just inside the frame at 639. The last line must also stay above the
// key prompt at y 460. The string with the pound sign is split because a hex escape takes in every
// hex digit after it, so the 25 would become part of the character.
constexpr PageLine page1[] = {
    {40, '*', "The PTRA Team Editor is made for several applications:", 7},
    {60, 0, "- To update teams that are standard in Pitchora", 7},
    {80, 0, "- For editing (custom teams) to make your own team:", 7},
    {88, 0, "  For example: make, with a couple of friends, each your own team.", 7},
    {96, 0, "  You may add points to any player you want, until you've got 750 points", 7},
    {104, 0, "  (displayed on the 'Total points in team' counter)", 7},
    {122, '*', "The country you've edited will be automatically saved as: TEAM.X**.", 7},
    {130, 0, "Or if you've edited your own file it will be saved as [file].x**. (You", 7},
    {138, 0, "can load your own team-file in the main menu, when you press 'enter'", 7},
    {146, 0, "when the red rectangle is next to the 'load-file' text).", 7},
    {154, 0, "So, you'll never overwrite a original team-file. (It's smart if you make", 7},
    {162, 0, "backup-copies of all the team-files).", 7},
    {170, 0, "If you've edited a team-file (and you're back in DOS) and you want to use", 7},
    {178, 0, "your edited country, you must COPY the team.x** file to a team.0** file.", 7},
    {186, 0, "You can't rename them, DOS will tell you the file already exists.", 7},
    {212, '*', "When you've got team information of a club on your screen, you can move", 7},
    {220, 0, "the rectangle with the cursor keys. To change the values you can use", 7},
    {228, 0, "the following keys: the - and the + key (next to the 0) and the + and - key", 7},
    {236, 0, "at the keypad. But the most handy way is pressing control and the cursor up-,", 7},
    {244, 0, "or cursor-down key at the same time.", 7},
    {255, '-', "You can press 'P' to get a ASCII-screen with the team-information (Same order", 7},
    {263, 0, "as in PTRA). This is necessary when you want to print your team. When you're", 7},
    {271, 0, "in this screen, you can turn your printer on and press 'PrintScreen'.", 7},
    {282, '-', "There's also a possibility to change 2 players in a team (everything but", 7},
    {290, 0, "the number will be changed) by pressing 'C' on the 1st and then pressing 'C'", 7},
    {298, 0, "on the second player (it doesn't matter where in the line).", 7},
    {306, 0, "If you press 'C' on a player in one team, then press 'Esc' and select an-", 7},
    {314, 0, "other player in a second team, those players will be changed. So this is", 7},
    {322, 0, "the way to transfer a player in a country (you just have to enter new in-", 7},
    {330, 0, "formation for the player that has been changed with the transferred player).", 7},
    {341, '-', "The nationalities: In PTRA there are 153 nationalities, and they're not in", 7},
    {349, 0, "alphabetical order. If you want to change a nationality of (some) players it's", 7},
    {357, 0, "smart to make a note of the nationality-number. This number is displayed at", 7},
    {365, 0, "the top of the nationality-colomn. It corresponds with the nationality. So", 7},
    {373, 0, "when you want to change from one nationality to another, you only have to look", 7},
    {381, 0, "at this number.", 7},
    {401, '*', "If you're ready with editing a country (press 'Esc'), you'll be asked if you", 7},
    {410, 0, "want to save the teams. Player prices will then be calculated automatically.", 7},
    {418, 0, "If you make the perfect player (everything 15), his price will be 15 Million", 7},
    // 0x9C is the pound sign of code page 437.
    {426, 0, "Pounds. And the lowest price is \x9C" "25.000.", 7},
};

// Some rows are tied to drawing done elsewhere: y 126 is left free for an entry of page2_extras,
// and the line at y 150 has its first word boxed at fixed coordinates by draw_page2_extras.
constexpr PageLine page2[] = {
    {40, '*', "And last but ... (you know):", 7},
    {48, 0, "Be sure you place the editor in the DATA-directory of PTRA (e.g.", 7},
    {56, 0, "c:\\games\\ptra\\data), otherwise the editor will be unable to find the team-", 7},
    {64, 0, "files.", 7},
    {94, '*', "Lots of fun, pleasure and comfort with our PTRA-editor.", 7},
    {102, 0, "If you like it or if you have ideas to make the Editor better, you may send", 7},
    {110, 0, "us e-mail:", 7},
    {118, 0, "The Internet-Site where you can get the editor is:", 7},
    {150, 0, "NEW in PTRA Team Editor v2.2", 15},
    {165, 0, "We've adapted the editor, so you can use it with all Pitchora", 7},
    {173, 0, "versions.", 7},
    {183, 0, "You can VIEW England now, the editor is faster and the divisions of the teams", 7},
    {191, 0, "are displayed.", 7},
};

// A text placed anywhere on a page.
struct PlacedText {
  // Counted by hand from the text before it: "us e-mail:" is 10 characters from x 15, so what
  // follows it starts at 15 + 10 * 8 = 95.
  int x;
  int y;
  const char* text;
  int colour;
};

// Page 2 beside its paragraphs: the addresses behind their lines, and the makers' box.
constexpr PlacedText page2_extras[] = {
    {95, 110, "bas@example.org, tom@example.org", 15},
    {95, 126, "http://www.example.org/pitchora/", 15},
    {330, 285, "Pitchora Team Editor", 7},
    {350, 300, "Programmed in C with the BGI", 7},
    {350, 312, "by Bas Hoekschop & Tom Strafschop", 7},
    {350, 322, "                    (April 1997)", 7},
};

// The colour stays set after the call, so code that draws a line or rectangle next must set its
// own first.
void draw_text(int x, int y, const char* text, int colour) {
  platform::setcolor(colour);
  platform::outtextxy(x, y, text);
}

// Frame, heading and paragraphs of one page.
void draw_page(const char* heading, std::span<const PageLine> lines) {
  // Cleared first, or page 2 would be drawn over the text of page 1.
  platform::clearviewport();
  platform::setcolor(4);
  platform::rectangle(0, 0, 639, 479);
  platform::setcolor(7);
  platform::outtextxy(150, 5, heading);
  platform::line(148, 13, 478, 13);
  for (const PageLine& line : lines) {
    // The mark stands in its own column, x 5 to 12, left of the text at 15. It is made a string of
    // one character and a zero byte because draw_text takes zero-ended text.
    if (line.mark != 0) {
      const char mark[2] = {line.mark, 0};
      draw_text(5, line.y, mark, 2);
    }
    draw_text(15, line.y, line.text, line.colour);
  }
}

void draw_page2_extras() {
  for (const PlacedText& item : page2_extras) draw_text(item.x, item.y, item.text, item.colour);
  // "NEW" is boxed, and the makers' heading underlined.
  platform::setcolor(14);
  // The word's 3 characters cover x 15 to 38 and y 150 to 157, so the box leaves a small margin on
  // each side.
  platform::rectangle(12, 148, 40, 158);
  platform::setcolor(7);
  // Runs on past the heading, which ends at x 489, to span the indented lines below it, the
  // longest of which ends at 613.
  platform::line(330, 293, 616, 293);
}

// Called once a page is complete, since it blocks until a key or click. The prompt's 17 characters
// from x 500 end at 635, inside the frame.
void wait_on_page() {
  draw_text(500, 460, "< Press any key >", 7);
  platform::getch_or_click();
}

}  // namespace

// Clears nothing itself, so callers clear the screen first. The place of "Load File->" is shared
// with the menu, which redraws it at (410, 63) in another colour while a name is typed and takes
// clicks on it as clicks on the slot; moving it here alone would break both.
void menu_fixed_texts() {
  draw_text(410, 63, "Load File->", 2);
  draw_text(500, 120, "(*) = Empty", 7);
  draw_text(0, 470, "Pitchora Team Editor v2.2 (c) 1997 by Bas Hoekschop and Tom Strafschop", 7);
  draw_text(254, 430, "I = INFO/HELP", 7);
  draw_text(504, 430, "ESC = QUIT", 7);
}

// Leaves the menu only partly restored: the country labels and the cursor are missing on return,
// and country_menu draws them again itself.
void info() {
  draw_page("Pitchora Information Page 1/2", page1);
  wait_on_page();
  draw_page("Pitchora Information Page 2/2", page2);
  draw_page2_extras();
  wait_on_page();
  platform::clearviewport();
  menu_fixed_texts();
}

}  // namespace shell
