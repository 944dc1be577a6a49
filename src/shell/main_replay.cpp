#include "common/program_main.h"
#include "platform/replay.h"
#include "shell/flow.h"

int program_main(int argc, char** argv) { return platform::run_replay(argc, argv, shell::run_editor); }
