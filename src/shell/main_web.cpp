#include "platform/drivers.h"
#include "shell/flow.h"

int main() { return platform::run_web(shell::run_editor); }
