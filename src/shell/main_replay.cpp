#include "platform/replay.h"
#include "shell/flow.h"

int main(int argc, char** argv) { return platform::run_replay(argc, argv, shell::run_editor); }
