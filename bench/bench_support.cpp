/*
 * Gives the benchmarks one scratch directory of demo files and a headless backend with a trace
 * sink. The first demo_directory() call creates, fills and enters the directory; later calls
 * return the same path. Set-up failures end the process through give_up, whose normal exit still
 * runs the clean-up handler.
 */
#include "bench_support.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "backends/headless/headless.h"
#include "platform/console.h"

namespace bench {

namespace {

std::string scratch_parent() {
  std::error_code ignored;
  if (std::filesystem::is_directory("/dev/shm", ignored) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// Kept apart from demo_directory()'s own string, which is destroyed before the exit handler runs.
std::string scratch_path;

void remove_scratch() {
  std::error_code ignored;
  if (!scratch_path.empty()) std::filesystem::remove_all(scratch_path, ignored);
}

[[noreturn]] void give_up(const std::string& why) {
  std::fprintf(stderr, "pitchora-bench: %s\n", why.c_str());
  std::exit(2);
}

}  // namespace

// Runs make-demo-data without a shell, so no directory name needs quoting.
void make_demo_data(const std::string& dir, bool world) {
  const pid_t child = fork();
  if (child < 0) give_up("cannot start make-demo-data");
  if (child == 0) {
    if (world) execl(PITCHORA_MAKE_DEMO, PITCHORA_MAKE_DEMO, "--world", dir.c_str(), static_cast<char*>(nullptr));
    else execl(PITCHORA_MAKE_DEMO, PITCHORA_MAKE_DEMO, dir.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers, so the child cannot delete the
    // parent's scratch directory.
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    give_up("make-demo-data " + dir + " failed");
}

namespace {

std::string make_directory() {
  std::string path = scratch_parent() + "/pitchora-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so path then holds the real name.
  if (mkdtemp(path.data()) == nullptr) give_up("cannot make a scratch directory in " + scratch_parent());
  scratch_path = path;
  // Registered before the directory is filled, so a failed make-demo-data leaves nothing behind.
  std::atexit(remove_scratch);
  make_demo_data(path, false);
  if (chdir(path.c_str()) != 0) give_up("cannot enter " + path);
  return path;
}

}  // namespace

const std::string& demo_directory() {
  static const std::string path = make_directory();
  return path;
}

const char* demo_file_system() {
  struct statfs info {};
  if (statfs(demo_directory().c_str(), &info) != 0) return "unknown";
  return info.f_type == TMPFS_MAGIC ? "tmpfs" : "disk";
}

platform::TraceLines& trace() {
  // Static, so the pointer handed to set_trace_sink stays valid between benchmarks.
  static platform::TraceLines lines;
  return lines;
}

void start_headless(std::vector<platform::ScriptKey> keys, std::optional<unsigned> seed) {
  platform::headless_start(std::move(keys));
  platform::fix_random_seed(seed);
  platform::set_trace_sink(&trace());
  // Drops lines left by an earlier benchmark.
  trace().clear();
}

}  // namespace bench
