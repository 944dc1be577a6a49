/*
 * Passes the command line and the editor to run_replay, whose result becomes the exit code.
 */
#include "common/program_main.h"
#include "shell/flow.h"
#include "shell/replay.h"

int program_main(int argc, char** argv) { return shell::run_replay(argc, argv, shell::run_editor); }
