#include <emscripten.h>

#include <string_view>

#include "platform/web_backend.h"
#include "shell/flow.h"
#include "shell/menu.h"

int main() { return platform::run_web(shell::run_editor); }

// For the page's status after files are opened: the menu label of the entry that opens a
// file of this name, "" for none. (The labels are constant strings of the menu's table.)
extern "C" EMSCRIPTEN_KEEPALIVE const char* pitchora_menu_label(const char* file_name) {
  const std::string_view label = shell::menu_label_of(file_name);
  return label.empty() ? "" : label.data();
}
