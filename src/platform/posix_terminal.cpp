/*
 * Reads single bytes from standard input, writes messages to the standard streams, and passes a
 * terminal hangup on as SIGTERM. The terminal's settings are changed only for the length of one
 * read and then put back. hangup_is_close_request has an effect only after a SIGTERM handler is
 * installed.
 */
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/terminal.h"

namespace platform {

std::optional<int> read_terminal_byte() {
  termios saved{};
  const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    // Without ICANON a read need not wait for Enter; VMIN 1 and VTIME 0 make it wait for one byte,
    // without a timeout.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  unsigned char byte = 0;
  ssize_t got = 0;
  do {
    got = read(STDIN_FILENO, &byte, 1);
  } while (got < 0 && errno == EINTR);
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  // End of input (0) and a read error (-1) both give nothing.
  if (got != 1) return std::nullopt;
  return byte;
}

const bool file_argument_is_its_folder = false;

void attach_parent_console() {}

void tell_user(std::string_view text, bool is_error) {
  std::fwrite(text.data(), 1, text.size(), is_error ? stderr : stdout);
}

void watch_console_close(bool (*)()) {}

namespace {

// raise is safe in a handler; SIGTERM's handler is the window system's.
void hangup_handler(int) { std::raise(SIGTERM); }

}  // namespace

// SIGQUIT keeps its default, the core dump.
void hangup_is_close_request() {
  struct sigaction hangup {};
  struct sigaction terminate {};
  if (sigaction(SIGHUP, nullptr, &hangup) != 0 || hangup.sa_handler != SIG_DFL) return;
  // With no handler behind SIGTERM, the raised signal would do nothing useful, so SIGHUP keeps its
  // default.
  if (sigaction(SIGTERM, nullptr, &terminate) != 0 || terminate.sa_handler == SIG_DFL ||
      terminate.sa_handler == SIG_IGN)
    return;
  struct sigaction action {};
  action.sa_handler = hangup_handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace platform
