// Shared set-up of the in-process benchmarks: a scratch directory of demo team files on a
// memory file system, and the pairs of benchmarks whose ratio the run reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/headless/keyscript.h"
#include "platform/trace.h"

namespace bench {

// The headless backend with these keys, drawing traced as in pitchora-replay --trace: each
// operation builds its line into trace(), which a benchmark clears between rounds.
void start_headless(std::vector<platform::ScriptKey> keys, std::optional<unsigned> seed = std::nullopt);
platform::TraceLines& trace();

// The demo team files (make-demo-data) in a fresh directory under /dev/shm (or $TMPDIR,
// or /tmp, when there is none), made the current directory on first use and removed at
// exit. The editor opens team files by bare name, so the benchmarks run in it.
const std::string& demo_directory();
// Runs make-demo-data into dir: the demo files, or with world a directory of the whole
// game's size (--world).
void make_demo_data(const std::string& dir, bool world);

// "tmpfs" when that directory is on a memory file system, else "disk".
const char* demo_file_system();

// One line of the ratio table: the per-iteration time of benchmark `measured` divided by
// that of benchmark `floor`, to be at most `goal`.
struct Ratio {
  const char* label;
  const char* measured;
  const char* floor;
  double goal;
};

// The clubs of the world directory of n files (1, 10 or 86) that the world benchmarks use.
int world_clubs(int files);

// How the time per club of benchmarks over 1, 10 and 86 files grows: the largest per-club
// time at most goal times the smallest.
struct Growth {
  const char* label;
  const char* measured[3];  // over 1, 10 and 86 files
  double goal;
};

}  // namespace bench
