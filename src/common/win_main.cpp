// The entry of the Windows programs. The command line is read as UTF-16 (wmain), so that a
// name outside the ANSI code page arrives whole, and handed on in UTF-8; wildcards in it
// are expanded by MinGW's C runtime, since cmd leaves that to the program (team.* is the
// matching files, as from a Unix shell). The standard streams are binary, as on other
// systems, so that what a program writes to them (or reads from them) is the same bytes as
// in a file; and the UTF-8 that std::cout and std::cerr take reaches a console as the
// characters it stands for, whatever the console's code page, while redirected output
// stays UTF-8.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "common/program_main.h"

extern "C" {
int _dowildcard = -1;
}

namespace common {

namespace {

// A stream buffer that writes UTF-8 to a console as UTF-16 (WriteConsoleW). A character cut
// between two writes waits for its last bytes; nothing else waits.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    write_complete();
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    write_complete();
    return count;
  }

 private:
  // The length of pending_ without a UTF-8 sequence that its last bytes only begin.
  std::size_t complete_length() const {
    const std::size_t size = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
      const auto byte = static_cast<unsigned char>(pending_[size - back]);
      if ((byte & 0xC0) == 0x80) continue;
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return length > back ? size - back : size;
    }
    return size;
  }

  void write_complete() {
    const std::size_t length = complete_length();
    if (length == 0) return;
    const int size = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(length), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(length), wide.data(), size);
    DWORD written = 0;
    WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    pending_.erase(0, length);
  }

  HANDLE console_;
  std::string pending_;
};

// Gives stream a ConsoleBuffer when handle is a console. The buffer lives as long as the
// process: the streams are flushed at exit, after every other object is gone.
void write_console_as_utf16(std::ostream& stream, DWORD handle) {
  const HANDLE console = GetStdHandle(handle);
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode)) stream.rdbuf(new ConsoleBuffer(console));
}

std::string utf8_of(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? static_cast<std::size_t>(size - 1) : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

}  // namespace

}  // namespace common

int wmain(int argc, wchar_t** wide_argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  common::write_console_as_utf16(std::cout, STD_OUTPUT_HANDLE);
  common::write_console_as_utf16(std::cerr, STD_ERROR_HANDLE);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(common::utf8_of(wide_argv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return program_main(argc, argv.data());
}
