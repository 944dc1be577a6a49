#include "common/program_main.h"
#include "platform/web_backend.h"
#include "shell/flow.h"

int program_main(int, char**) { return platform::run_web(shell::run_editor); }
