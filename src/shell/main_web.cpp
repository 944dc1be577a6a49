#include "platform/web_backend.h"
#include "shell/flow.h"
#include "shell/menu.h"

int main() { return platform::run_web(shell::run_editor, shell::menu_label_of); }
