#include "platform/drivers.h"
#include "shell/flow.h"

int main() { return platform::run_window(shell::run_editor); }
