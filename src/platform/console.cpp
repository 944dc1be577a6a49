// Keyboard, time, the random generator and the terminal, through the backend.
#include <deque>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/mouse.h"
#include "platform/screen_internal.h"

namespace platform {

namespace {

// The generator of the DOS C libraries: a 32-bit linear congruence whose bits 16..30
// are the result. A program that never seeds it starts from 1.
unsigned long random_state = 1;
std::optional<unsigned> fixed_seed;  // fix_random_seed's, taken instead of srand's
bool at_stake = false;
PendingSaveSource pending_save_source;
bool typing_text_now = false;

// Key bytes given back with ungetch, read before the backend's.
std::deque<int> given_back;

}  // namespace

Input read_input() {
  if (!given_back.empty()) {
    const int byte = given_back.front();
    given_back.pop_front();
    return {byte, std::nullopt};
  }
  std::optional<int> code = backend().wait_key();
  if (!code) throw CloseRequest{};
  if (auto mouse = mouse_of_code(*code)) return {0, mouse};
  return {*code & 0xFF, std::nullopt};
}

void ungetch(int byte) { given_back.push_back(byte & 0xFF); }

// A screen that does not take the mouse never sees it.
int getch() {
  for (;;) {
    const Input input = read_input();
    if (!input.mouse) return input.key;
  }
}

int getch_or_click() {
  for (;;) {
    const Input input = read_input();
    if (!input.mouse) return input.key;
    if (input.mouse->action == MouseAction::click) return clicked;
  }
}

bool kbhit() { return !given_back.empty() || backend().key_waiting(); }

void delay(int ms) { backend().delay(ms); }

long time_now() { return backend().time_now(); }

void reset_random() { random_state = 1; }

void srand(unsigned seed) { random_state = fixed_seed.value_or(seed); }

void fix_random_seed(std::optional<unsigned> seed) { fixed_seed = seed; }

int rand() {
  random_state = (random_state * 0x015A4E35UL + 1) & 0xFFFFFFFFUL;
  return static_cast<int>(random_state >> 16 & 0x7FFF);
}

void console_print(std::string_view text) {
  text_write(text);
  backend().console_write(text);
}

void console_wait_key() { backend().console_wait_key(); }

void set_work_at_stake(bool value) { at_stake = value; }
bool work_at_stake() { return at_stake; }

void set_pending_save(PendingSaveSource source) { pending_save_source = source; }
bool pending_save_offered() { return pending_save_source.make != nullptr; }
PendingSave pending_save() {
  return pending_save_source.make ? pending_save_source.make(pending_save_source.context) : PendingSave{};
}

void set_typing_text(bool typing) { typing_text_now = typing; }
bool typing_text() { return typing_text_now; }

void exit_program(int code) { throw ProgramExit{code}; }

void reset_screen() {
  given_back.clear();
  reset_graphics();
  reset_text_screen();
  reset_random();
}

}  // namespace platform
