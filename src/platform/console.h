// Keyboard, time and the 80x25 text screen, as DOS programs had them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_cells.h"

namespace platform {

// Waits for one key and returns its byte (0..255). An extended key gives 0 first and its
// scan code on the next call. Presents the screen before it waits. Mouse events on the way
// are passed over (platform/mouse.h reads them).
// Throws CloseRequest when the user asks to close the program (window closed, SIGINT,
// SIGTERM) while or before it waits.
int getch();
// Whether a key is waiting (or a mouse event, which getch passes over, or a close request,
// which the next getch then throws).
bool kbhit();
// Waits ms milliseconds; the screen is presented first.
void delay(int ms);
// Seconds since the epoch.
long time_now();
// The C library's generator of DOS compilers: rand() gives 0..32767.
void srand(unsigned seed);
int rand();
// For a run that must repeat (pitchora-replay's --seed, the fuzz targets): from now on srand
// takes this seed instead of the one the editor passes; std::nullopt gives it back its own.
void fix_random_seed(std::optional<unsigned> seed);

// Text screen: columns 1..80, rows 1..25. A newline goes to column 1 of the next row; a
// character written in column 80 moves the cursor to column 1 of the next row; writing
// past row 25 scrolls.
constexpr int text_columns = common::text_columns;
constexpr int text_rows = common::text_rows;
void clrscr();
void gotoxy(int column, int row);
// Writes code-page-437 bytes at the cursor.
void text_write(std::string_view bytes);
// printf at the cursor.
void text_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The character byte at a cell, for tests and for presenting.
unsigned char text_cell(int column, int row);
// Puts a whole screen of cells, with its cursor, on the text screen; and the text screen's own.
void text_show(const common::TextCells& cells);
const common::TextCells& text_screen();

// Text for the terminal the program was started from (the farewell lines, the graphics
// error): written to the text screen at the cursor and also to the terminal.
void console_print(std::string_view text);
// One key from the terminal, for the graphics error when no window could be opened.
// End of input counts as a key.
void console_wait_key();

// Whether a close now would lose the user's work: the editor says so while a country is
// open. A backend that cannot hold a close back (a browser tab) asks the user first.
void set_work_at_stake(bool at_stake);
bool work_at_stake();

// What the open country's save would write now, for a backend that keeps a copy against a
// page that goes away without asking (a browser tab): the loaded file's name and bytes, and
// the save's (bytes empty when no save can be built). The editor offers it while a country
// is open. Asking for it changes nothing in the editor.
struct PendingSave {
  std::string source_name;
  std::vector<unsigned char> source;
  std::string name;
  std::vector<unsigned char> bytes;
};
// The editor's maker of it, called with its context; make null: none offered.
struct PendingSaveSource {
  PendingSave (*make)(const void* context) = nullptr;
  const void* context = nullptr;
};
void set_pending_save(PendingSaveSource source);
bool pending_save_offered();
PendingSave pending_save();

// Whether the editor is reading a typed name, for a backend that brings up a touch
// screen's keyboard then.
void set_typing_text(bool typing);
bool typing_text();

// Raised by getch when the program is asked to close. Each request is raised once.
struct CloseRequest {};

// Ends the editor with an exit code: unwinds to the program driver.
struct ProgramExit {
  int code;
};
[[noreturn]] void exit_program(int code);

// The editor as a program driver runs it: returns the exit code.
using EditorMain = int (*)();

}  // namespace platform
