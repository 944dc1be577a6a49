/*
 * Runs the editor in a window, unless the command line already settled an exit code.
 */
#include "backends/sdl/sdl_window.h"
#include "common/program_main.h"
#include "shell/command_line.h"
#include "shell/flow.h"

int program_main(int argc, char** argv) {
  // The test is for presence, so a settled code of 0 also ends here.
  if (std::optional<int> code = shell::settle_edit_command(argc, argv)) return *code;
  return platform::run_window(shell::run_editor);
}
