#include "platform/web_backend.h"
#include "shell/flow.h"

int main() { return platform::run_web(shell::run_editor); }
