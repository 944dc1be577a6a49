// run_replay with small stand-in editors: exit codes, outputs, options and their errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/version.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "shell/replay.h"
#include "support/png_reader.h"
#include "support/replay.h"

namespace platform {
namespace {

using test_support::read_file;
using test_support::read_lines;
using test_support::TempDir;
using test_support::write_file;

// Draws, waits for keys; Escape closes the graphics and says goodbye, as the editor does.
int editor_until_escape() {
  initgraph();
  setfillstyle(SOLID_FILL, 4);
  bar(0, 0, 9, 9);
  while (getch() != 27) {
  }
  closegraph();
  clrscr();
  console_print("  farewell\n");
  return 0;
}

int editor_graphics_error() {
  console_print("\n\nGraphics error: none\n");
  exit_program(1);
}

// Reads a file of the directory it runs in, seeds from the time and shows rand() on screen.
int editor_reads_directory() {
  srand(static_cast<unsigned>(time_now()));
  text_printf("%d %s", rand(), std::filesystem::exists("team.000") ? "found" : "missing");
  for (;;) getch();
}

struct ReplayRun {
  int code;
  std::string out;
  std::string err;
};

ReplayRun replay(const std::vector<std::string>& args, EditorMain editor) {
  std::vector<std::string> words = {"pitchora-replay"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = shell::run_replay(static_cast<int>(words.size()), argv.data(), editor);
  std::string out = testing::internal::GetCapturedStdout();
  return ReplayRun{code, out, testing::internal::GetCapturedStderr()};
}

TEST(Replay, EditorsExitCodeAndItsOutputs) {
  TempDir dir;
  write_file(dir / "keys", "a <Esc>\n");
  ReplayRun run = replay({"--png", (dir / "end.png").string(), "--text", (dir / "end.txt").string(), "--trace",
                    (dir / "trace.txt").string(), (dir / "keys").string()},
                   editor_until_escape);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "  farewell\n");
  std::vector<std::string> text = read_lines(dir / "end.txt");
  ASSERT_EQ(text.size(), 25u);
  EXPECT_EQ(text[0], "  farewell");
  EXPECT_EQ(text[1], "");
  EXPECT_EQ(read_file(dir / "trace.txt"), "graph on\nbar 0 0 9 9 4\ngraph off\n");
  Image png = read_png((dir / "end.png").string());
  ASSERT_EQ(png.width, 640);
  EXPECT_EQ(png.rgba, render_screen_rgba());  // the text screen, as it was left
  EXPECT_EQ(png.pixel(9, 9), (std::vector<int>{0, 0, 0}));
}

TEST(Replay, ScriptEndingGivesThreeWithOutputsAndFrames) {
  TempDir dir;
  write_file(dir / "keys", "a b");
  ReplayRun run = replay({"--png", (dir / "end.png").string(), "--frames", (dir / "frames").string(), "--trace",
                    (dir / "trace.txt").string(), (dir / "keys").string()},
                   editor_until_escape);
  EXPECT_EQ(run.code, 3);
  Image png = read_png((dir / "end.png").string());
  ASSERT_EQ(png.width, 640);
  EXPECT_EQ(png.pixel(9, 9), (std::vector<int>{170, 0, 0}));  // still in graphics mode
  // One frame per wait in getch, the last one for the key that never came.
  for (const char* frame : {"frame-0001.png", "frame-0002.png", "frame-0003.png"}) {
    EXPECT_EQ(read_png((dir / "frames" / frame).string()).pixel(0, 0), (std::vector<int>{170, 0, 0})) << frame;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "frames" / "frame-0004.png"));
  EXPECT_EQ(read_file(dir / "trace.txt"), "graph on\nbar 0 0 9 9 4\n");
}

TEST(Replay, ExitProgramCodeAndConsoleText) {
  TempDir dir;
  write_file(dir / "keys", "");
  ReplayRun run = replay({(dir / "keys").string()}, editor_graphics_error);
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "\n\nGraphics error: none\n");
}

// -C changes where the editor runs; output paths stay relative to where replay started.
TEST(Replay, DirectoryOptionAndRelativeOutputs) {
  TempDir dir;
  std::filesystem::create_directory(dir / "game");
  write_file(dir / "game" / "team.000", "x");
  write_file(dir / "keys", "");
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ReplayRun run = replay({"-C", "game", "--seed", "1", "--text", "out.txt", "keys"}, editor_reads_directory);
  std::filesystem::path after = std::filesystem::current_path();
  std::filesystem::current_path(previous);
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(after, dir.path());
  EXPECT_EQ(read_lines(dir / "out.txt").at(0), "346 found");
  EXPECT_FALSE(std::filesystem::exists(dir / "game" / "out.txt"));
}

// "-" reads the keys from standard input.
TEST(Replay, KeysFromStandardInput) {
  TempDir dir;
  write_file(dir / "keys", "x <Esc>");
  int saved = dup(0);
  int keys = open((dir / "keys").c_str(), O_RDONLY);
  ASSERT_GE(keys, 0);
  dup2(keys, 0);
  close(keys);
  ReplayRun run = replay({"-"}, editor_until_escape);
  dup2(saved, 0);
  close(saved);
  std::cin.clear();
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "  farewell\n");
}

struct UsageCase {
  std::vector<std::string> args;
  const char* message;
};

TEST(Replay, UsageErrorsAndBadScriptsGiveTwo) {
  TempDir dir;
  write_file(dir / "good", "<Enter>");
  write_file(dir / "bad", "<Enter>\n  <Foo>");
  const std::string good = (dir / "good").string();
  const UsageCase cases[] = {
      {{}, "no key file"},
      {{"--png"}, "--png needs a value"},
      {{"--colour", "red", good}, "unknown option --colour"},
      {{"--seed", "ten", good}, "--seed"},
      {{"--seed", "-1", good}, "--seed"},
      {{good, good}, "more than one key file"},
      {{(dir / "none").string()}, "cannot read key file"},
      {{(dir / "bad").string()}, "bad:2:3: unknown key <Foo>"},
      {{"-C", (dir / "nowhere").string(), good}, "cannot change to directory"},
      {{"--frames", (dir / "good" / "sub").string(), good}, "cannot create frames directory"},
  };
  for (const UsageCase& c : cases) {
    ReplayRun run = replay(c.args, editor_until_escape);
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// --help and --version answer on standard output and never start the editor.
TEST(Replay, HelpAndVersionEndAtOnce) {
  const std::pair<const char*, const char*> cases[] = {{"--help", "usage: pitchora-replay"},
                                                       {"-h", "usage: pitchora-replay"},
                                                       {"--version", "pitchora-replay " PITCHORA_VERSION "\n"}};
  for (const auto& [option, expected] : cases) {
    ReplayRun run = replay({option, "never-read.keys"}, editor_until_escape);
    EXPECT_EQ(run.code, 0) << option;
    EXPECT_EQ(run.out.rfind(expected, 0), 0u) << option << ": " << run.out;
    EXPECT_EQ(run.err, "") << option;
  }
  // The help wins over the version, whichever comes first.
  for (const auto& [first, second] : {std::pair{"--help", "--version"}, std::pair{"--version", "--help"}}) {
    ReplayRun run = replay({first, second, "never-read.keys"}, editor_until_escape);
    EXPECT_EQ(run.out.rfind("usage: pitchora-replay", 0), 0u) << first << " " << second << ": " << run.out;
  }
}

TEST(Replay, OutputThatCannotBeWrittenIsAnError) {
  TempDir dir;
  write_file(dir / "keys", "<Esc>");
  ReplayRun run = replay({"--text", (dir / "no" / "such" / "dir.txt").string(), (dir / "keys").string()},
                   editor_until_escape);
  EXPECT_EQ(run.code, 4);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace platform
