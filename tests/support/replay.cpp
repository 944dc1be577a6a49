/*
 * Runs programs as child processes for the tests and gives them scratch directories and files to
 * work on. Each run goes through run_program, which forks, gathers both output streams through one
 * pipe and turns the way the child ended into an exit code. A DemoRun fills its directory on
 * construction, so each key script finds the team files there.
 */
#include "support/replay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

RunResult run_program(const std::string& program, const std::vector<std::string>& args) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(pipe_fds[1], 1);
    dup2(pipe_fds[1], 2);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent holds a write end, read never sees end of file. Reading to the end before
  // waitpid keeps a child with more output than the pipe holds from blocking forever.
  close(pipe_fds[1]);
  RunResult result;
  std::array<char, 4096> buffer{};
  ssize_t n;
  while ((n = read(pipe_fds[0], buffer.data(), buffer.size())) > 0) result.out.append(buffer.data(), n);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

RunResult replay(const std::vector<std::string>& args) { return run_program(PITCHORA_REPLAY, args); }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pitchora-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A directory that a test made read-only could not be emptied, so the owner's rights come back
  // first. Errors are dropped because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void make_demo_data(const std::filesystem::path& dir) {
  RunResult made = run_program(PITCHORA_MAKE_DEMO, {dir.string()});
  if (made.exit_code != 0) throw std::runtime_error("make-demo-data failed: " + made.out);
}

std::filesystem::path input(const std::string& name) { return std::filesystem::path(PITCHORA_INPUTS) / name; }

DemoRun::DemoRun() { make_demo_data(dir.path()); }

void DemoRun::keys(const std::string& script, std::vector<std::string> options) {
  write_file(dir / "keys.txt", script);
  options.insert(options.begin(), {"-C", dir.path().string()});
  options.push_back((dir / "keys.txt").string());
  result = replay(options);
}

}  // namespace test_support
