// The terminal (on Windows, the console) that the window program was started from: where
// its farewell lines and graphics error go, and where its close requests come from besides
// the window. One implementation per system: posix_terminal.cpp, win_terminal.cpp.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// One byte from standard input, nothing at its end or when there is no input. A terminal
// gives the byte of a key press at once, without echo.
std::optional<int> read_terminal_byte();

// Gives standard output a place to go when the program was started without one: a
// Windows GUI program writes to the console it was started from, if any. Elsewhere nothing.
void attach_parent_console();

// What the window program says before its window opens (its help, its version, a wrong
// argument): on standard error when is_error, else standard output. A Windows program
// started with no console and no output of its own (from Explorer) shows it in a message
// box instead, so that it is never lost.
void tell_user(std::string_view text, bool is_error);

// Whether a file given to the window program as its folder starts it in the file's folder:
// on Windows, where Explorer starts a program so with a file dropped on it; elsewhere the
// argument is refused as not a folder.
extern const bool file_argument_is_its_folder;

// Hands the terminal's own close requests to on_close, which returns whether it took them
// (otherwise the system's default applies). On Windows: Ctrl+C, Ctrl+Break and the console
// being closed. Elsewhere SIGINT and SIGTERM arrive through SDL, so nothing is needed.
void watch_console_close(bool (*on_close)());

// Called once the window system has taken SIGTERM for its own close request: closing the
// terminal that started the program (SIGHUP) then asks the same way instead of ending it
// with every edit lost. SIGHUP ignored from the start (nohup) stays ignored. On Windows the
// console's close is watch_console_close's, so nothing.
void hangup_is_close_request();

}  // namespace platform
