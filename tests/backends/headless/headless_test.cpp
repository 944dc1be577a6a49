// Keys, the virtual clock, the end of a script, close requests and the random generator.
#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/headless.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "support/screen.h"

namespace platform {
namespace {

TEST(Keys, GetchDeliversTheScriptInOrderThenTheScriptEnds) {
  test_support::start_headless("<Up> q");
  EXPECT_TRUE(kbhit());
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 0x48);
  EXPECT_FALSE(headless_keys_used_up());
  EXPECT_EQ(getch(), 'q');
  EXPECT_TRUE(headless_keys_used_up());
  EXPECT_THROW(getch(), ScriptEnded);
  EXPECT_THROW(kbhit(), ScriptEnded);
}

// A key behind <Idle:MS> waits until that much virtual time has passed since the key
// before it was read; delay advances the clock without really waiting.
TEST(Keys, IdleKeysWaitForVirtualTime) {
  test_support::start_headless("<Idle:50> a <Idle:100> b <Idle:1000> c d");
  delay(30);
  EXPECT_FALSE(kbhit());
  delay(20);
  EXPECT_TRUE(kbhit());
  delay(10);
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(headless_elapsed_ms(), 60);
  delay(99);
  EXPECT_FALSE(kbhit());
  delay(1);
  EXPECT_TRUE(kbhit());
  EXPECT_EQ(getch(), 'b');
  EXPECT_EQ(headless_elapsed_ms(), 160);
  delay(1);
  EXPECT_EQ(getch(), 'c');  // getch waits: the clock jumps to the moment c arrives
  EXPECT_EQ(headless_elapsed_ms(), 1160);
  EXPECT_EQ(getch(), 'd');  // typed ahead: no waiting
  EXPECT_EQ(headless_elapsed_ms(), 1160);
}

TEST(Keys, TimeRunsWithTheVirtualClock) {
  test_support::start_headless("");
  long start = time_now();
  delay(2500);
  EXPECT_EQ(time_now(), start + 2);
}

struct ClosingBackend : Backend {
  std::string start_graphics() override { return "no display"; }
  void stop_graphics() override {}
  std::optional<int> wait_key() override { return std::nullopt; }
  bool key_waiting() override { return true; }
  void delay(int) override {}
  long time_now() override { return 0; }
  void console_write(std::string_view) override {}
  void console_wait_key() override {}
};

TEST(Keys, CloseRequestShowsAsAWaitingKeyAndIsRaisedByGetch) {
  ClosingBackend closing;
  set_backend(&closing);
  EXPECT_TRUE(kbhit());
  EXPECT_THROW(getch(), CloseRequest);
  test_support::start_headless("");
}

// seed = seed * 0x015A4E35 + 1, result bits 16..30. Unseeded it starts as srand(1).
TEST(Random, ClassicDosGenerator) {
  test_support::start_headless("");
  std::vector<int> unseeded;
  for (int i = 0; i < 6; ++i) unseeded.push_back(rand());
  EXPECT_EQ(unseeded, (std::vector<int>{346, 130, 10982, 1090, 11656, 7117}));
  srand(7);
  rand();
  srand(1);
  std::vector<int> seeded;
  for (int i = 0; i < 6; ++i) seeded.push_back(rand());
  EXPECT_EQ(seeded, unseeded);
  int highest = 0;
  for (int i = 0; i < 100000; ++i) highest = std::max(highest, rand());
  EXPECT_EQ(highest, 32767);
}

TEST(Random, FixedSeedOverridesTheEditorsSeed) {
  headless_start("");
  fix_random_seed(1u);
  srand(12345);
  EXPECT_EQ(rand(), 346);
  fix_random_seed(std::nullopt);
  srand(12345);
  EXPECT_NE(rand(), 346);
}

TEST(Console, PrintGoesToTheTextScreenAndTheTerminal) {
  test_support::start_headless("");
  console_print("bye\n  two");
  EXPECT_EQ(headless_console_output(), "bye\n  two");
  EXPECT_EQ(text_cell(1, 1), 'b');
  EXPECT_EQ(text_cell(3, 2), 't');
}

TEST(Console, ExitProgramCarriesTheCode) {
  try {
    exit_program(1);
    FAIL();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
  }
}

}  // namespace
}  // namespace platform
