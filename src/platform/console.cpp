// Keyboard, time, the random generator and the terminal, through the backend.
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace platform {

namespace {

// The generator of the DOS C libraries: a 32-bit linear congruence whose bits 16..30
// are the result. A program that never seeds it starts from 1.
unsigned long random_state = 1;
bool at_stake = false;

}  // namespace

int getch() {
  std::optional<int> key = backend().wait_key();
  if (!key) throw CloseRequest{};
  return *key & 0xFF;
}

bool kbhit() { return backend().key_waiting(); }

void delay(int ms) { backend().delay(ms); }

long time_now() { return backend().time_now(); }

void reset_random() { random_state = 1; }

void srand(unsigned seed) { random_state = backend().fixed_seed().value_or(seed); }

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

void exit_program(int code) { throw ProgramExit{code}; }

void reset_screen() {
  reset_graphics();
  reset_text_screen();
  reset_random();
}

}  // namespace platform
