#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "shell/flow.h"

namespace shell {

void grafisch() {
  platform::initgraph();
  const int result = platform::graphresult();
  if (result != 0) {
    // The graphics screen is not there, so the message goes to the text console.
    platform::console_print("\n\nGraphics error: " + platform::grapherrormsg(result) + "\n");
    platform::console_print("< Press any key to halt >\n\n");
    platform::console_wait_key();
    platform::exit_program(1);
  }
  // Entry k shows EGA colour k: entries 6 and 8-15 differ from the usual sixteen colours,
  // and every screen of the editor is drawn with this look.
  for (int kleur = 0; kleur < 16; ++kleur) platform::setpalette(kleur, kleur);
}

}  // namespace shell
