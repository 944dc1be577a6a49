// The entry of every program: its main file defines program_main in place of main, and the
// build adds the system's entry (posix_main.cpp, win_main.cpp), which calls it with the
// arguments in UTF-8 on every system.
#pragma once

int program_main(int argc, char** argv);
