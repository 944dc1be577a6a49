// The Windows console. pitchora-edit is a GUI program: started with a double click it has
// no console and its text goes nowhere; started from a console it writes to that one.
#include <windows.h>
#include <conio.h>

#include <cstdio>
#include <string>

#include "platform/terminal.h"

namespace platform {

namespace {

bool (*close_handler)() = nullptr;

bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return close_handler && close_handler() ? TRUE : FALSE;
    case CTRL_CLOSE_EVENT:
      if (!close_handler || !close_handler()) return FALSE;
      // The system ends the process as soon as this returns; until then (a few seconds at
      // most) the editor can still answer the close request its own way.
      for (;;) Sleep(INFINITE);
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<int> read_terminal_byte() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!usable(input)) return std::nullopt;
  if (is_console(input)) return _getch();
  unsigned char byte = 0;
  DWORD got = 0;
  if (!ReadFile(input, &byte, 1, &got, nullptr) || got != 1) return std::nullopt;
  return byte;
}

// Output redirected to a file or pipe by whoever started the program stays there.
void attach_parent_console() {
  if (usable(GetStdHandle(STD_OUTPUT_HANDLE))) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

const bool file_argument_is_its_folder = true;

void tell_user(std::string_view text, bool is_error) {
  attach_parent_console();
  if (GetConsoleWindow() != nullptr || usable(GetStdHandle(is_error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE))) {
    std::FILE* stream = is_error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
    return;
  }
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()));
  MessageBoxW(nullptr, wide.c_str(), L"pitchora-edit", MB_OK | MB_SETFOREGROUND | (is_error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void watch_console_close(bool (*on_close)()) {
  close_handler = on_close;
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

void hangup_is_close_request() {}

}  // namespace platform
