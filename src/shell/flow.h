// The main flow: start-up, the country passes, and the exit.
#pragma once

namespace shell {

// The whole life of the editor; returns the exit code (0 after Escape in the country
// menu, 1 when the graphics cannot be started).
int run_editor();

// Starts or restarts the graphics screen with the editor's palette; on failure prints the
// graphics error, waits for a key and ends the program with exit code 1.
void grafisch();

}  // namespace shell
