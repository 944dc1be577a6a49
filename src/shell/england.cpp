// The England choice: the England file holds two halves of the league, and only one is
// loaded at a time.
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "shell/menu.h"

namespace shell {

namespace keys = platform::keys;

namespace {

// The two rectangles around option premier (1 the upper, 0 the lower), in a colour.
void draw_option_frame(int16_t premier, int colour) {
  const int shift = premier == 1 ? 0 : 11;
  platform::setcolor(colour);
  platform::rectangle(224, 228 + shift, 425, 238 + shift);
  platform::rectangle(223, 227 + shift, 426, 239 + shift);
}

void draw_choice_screen() {
  platform::clearviewport();
  platform::setcolor(7);
  platform::outtextxy(277, 180, "! VIEW !");
  platform::outtextxy(280, 200, "England");
  platform::line(280, 210, 335, 210);
  platform::outtextxy(230, 230, "Premier & First Division");
  platform::outtextxy(230, 241, "Second  & Third Division");
}

// A click on an option takes it: the option is selected as Up or Down would, then Enter.
// Every other mouse event is passed over.
int read_choice_key(int16_t& premier) {
  for (;;) {
    const platform::Input input = platform::read_input();
    if (!input.mouse) return input.key;
    const platform::MouseEvent& m = *input.mouse;
    if (m.action != platform::MouseAction::click || m.x < 223 || m.x > 426 || m.y < 227 || m.y > 250) continue;
    premier = m.y <= 238 ? 1 : 0;
    platform::ungetch(keys::enter);
    return -1;
  }
}

}  // namespace

int16_t england_choice() {
  draw_choice_screen();
  int16_t premier = 1;
  int toets = 0;
  // Only Enter leaves; Escape has no meaning here.
  while (toets != keys::enter) {
    draw_option_frame(premier, 4);
    toets = read_choice_key(premier);
    if (toets == 0) {
      toets = platform::getch();
      if (toets == keys::up && premier == 0) premier = 1;
      if (toets == keys::down && premier == 1) premier = 0;
    }
    draw_option_frame(premier == 1 ? 0 : 1, 0);
  }
  return premier;
}

}  // namespace shell
