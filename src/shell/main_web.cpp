/*
 * Ignores the command line and gives run_web the editor and the menu's lookup from file name to
 * label.
 */
#include "backends/web/web_backend.h"
#include "common/program_main.h"
#include "shell/flow.h"
#include "shell/menu.h"

int program_main(int, char**) { return platform::run_web(shell::run_editor, shell::menu_label_of); }
