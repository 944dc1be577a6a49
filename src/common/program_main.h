// The entry of every program, included once by its main file, which defines program_main
// in place of main. Arguments arrive in UTF-8 on every system. On Windows the command line
// is read as UTF-16 (wmain), so that a name outside the ANSI code page arrives whole;
// the standard streams are binary, as on other systems, so that what a program writes to
// them (or reads from them) is the same bytes as in a file; and a console takes UTF-8
// for the run, its own code page given back at exit.
#pragma once

int program_main(int argc, char** argv);

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace common {

inline UINT console_code_page = 0;

inline void give_back_console_code_page() { SetConsoleOutputCP(console_code_page); }

inline void use_utf8_console() {
  DWORD mode = 0;
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (!GetConsoleMode(output, &mode) && !GetConsoleMode(error, &mode)) return;
  console_code_page = GetConsoleOutputCP();
  if (console_code_page == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
  std::atexit(give_back_console_code_page);
}

inline std::string utf8_of(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? static_cast<std::size_t>(size - 1) : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

}  // namespace common

int wmain(int argc, wchar_t** wide_argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  common::use_utf8_console();
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(common::utf8_of(wide_argv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return program_main(argc, argv.data());
}
#else
int main(int argc, char** argv) { return program_main(argc, argv); }
#endif
