// pitchora-teams: the command-line companion of the editor, for modders who keep many team
// files: list, show, export to CSV or JSON, import edits, diff, check, codes.
#include <unistd.h>

#include <iostream>

#include "common/program_main.h"
#include "teams/command_line.h"

int program_main(int argc, char** argv) {
  teams::Output output{std::cout, std::cerr, isatty(STDOUT_FILENO) == 1};
  return teams::run_command_line(argc, argv, output);
}
