// pitchora-peak OUTFILE COMMAND [ARGUMENT...]: runs the command, waits for it to end, and
// writes one line to OUTFILE:
//   peak_kb=N user_s=X system_s=Y exit=C
// peak_kb is the command's peak resident memory (the kernel's high-water mark, the VmHWM
// of /proc/PID/status, which is gone once a short run has ended); exit is its exit code,
// or 128 plus the signal that ended it. The command's own output goes where ours goes.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

int exit_code(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

int program_main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pitchora-peak OUTFILE COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("pitchora-peak: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("pitchora-peak: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("pitchora-peak: wait4");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror("pitchora-peak: OUTFILE");
    return 2;
  }
  std::fprintf(out, "peak_kb=%ld user_s=%.3f system_s=%.3f exit=%d\n", usage.ru_maxrss, seconds(usage.ru_utime),
               seconds(usage.ru_stime), exit_code(status));
  return std::fclose(out) == 0 ? 0 : 2;
}
