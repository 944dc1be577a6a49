// pitchora-bench: runs the in-process benchmarks with Google Benchmark's usual output, then
// writes one row per ratio (editor CPU time over floor CPU time, against its goal) as
// tab-separated fields to the file named by --ratio_out=FILE, or to standard output:
//   measurement, editor time, floor time, ratio, goal, verdict
// With --benchmark_repetitions the median of the repetitions is taken.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/program_main.h"
#include "bench_support.h"

namespace {

constexpr std::array<bench::Ratio, 8> ratios = {{
    {"load of the England file (93 records) / stdio read", "load_england", "stdio_read_england", 2.0},
    {"save of the England file / stdio: 2 reads, write + fsync, .bak link, rename", "save_england",
     "stdio_save_england", 2.0},
    {"team-screen key changing a value (+ row pass) / frame to RGBA", "value_key", "frame_to_rgba", 1.0},
    {"team-screen cursor move / frame to RGBA", "cursor_key", "frame_to_rgba", 0.05},
    {"find over 86 team files / reading every file's bytes", "find_86", "read_86", 3.0},
    {"export DIR of 86 files to CSV / reading every file, one fwrite of the CSV", "export_86", "read_86_write_csv", 3.0},
    {"import DIR of an unchanged export (86 files) / reading the CSV and every file", "import_86", "read_csv_and_86", 3.0},
    {"import DIR, a field changed in each of 86 files / the same reads, 86 writes + fsync + rename", "import_86_changed",
     "read_csv_and_86_write_86", 2.0},
}};

constexpr std::array<bench::Growth, 2> growths = {{
    {"export DIR, time per club at 1, 10, 86 files: largest / smallest", {"export_1", "export_10", "export_86"}, 1.5},
    {"import DIR, time per club at 1, 10, 86 files: largest / smallest", {"import_1", "import_10", "import_86"}, 1.5},
}};
constexpr int growth_files[3] = {1, 10, 86};

// Keeps each benchmark's CPU time per iteration (the median one when repeated) while the
// console reporter prints as usual. CPU time, not wall time: on a memory file system the
// file benchmarks never wait for a device, so both are the same on an idle machine, and
// CPU time stays so when other programs share the processors.
class RecordingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) keep(run);
    ConsoleReporter::ReportRuns(runs);
  }

  // Seconds per iteration; negative when the benchmark did not run or failed.
  double seconds(const std::string& name) const {
    auto found = seconds_.find(name);
    return found == seconds_.end() ? -1.0 : found->second;
  }

 private:
  void keep(const Run& run) {
    if (run.error_occurred || run.iterations == 0) return;
    const std::string name = run.run_name.function_name;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) return;
    if (median) medians_[name] = true;
    else if (medians_.count(name) != 0) return;
    seconds_[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
  }

  std::map<std::string, double> seconds_;
  std::map<std::string, bool> medians_;
};

std::string duration(double seconds) {
  char text[32];
  if (seconds < 1e-3) std::snprintf(text, sizeof text, "%.2f µs", seconds * 1e6);
  else std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  return text;
}

std::string number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void write_rows(const RecordingReporter& reporter, std::FILE* out) {
  for (const bench::Ratio& ratio : ratios) {
    const double measured = reporter.seconds(ratio.measured);
    const double floor = reporter.seconds(ratio.floor);
    const std::string goal = "≤ " + number("%g", ratio.goal) + "x";
    if (measured < 0 || floor <= 0) {
      std::fprintf(out, "%s\t-\t-\t-\t%s\tNOT MEASURED\n", ratio.label, goal.c_str());
      continue;
    }
    const double value = measured / floor;
    std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%s\n", ratio.label, duration(measured).c_str(), duration(floor).c_str(),
                 number("%.3gx", value).c_str(), goal.c_str(), value <= ratio.goal ? "met" : "MISSED");
  }
}

void write_growth_rows(const RecordingReporter& reporter, std::FILE* out) {
  for (const bench::Growth& growth : growths) {
    double low = 0, high = 0;
    bool measured = true;
    for (int i = 0; i < 3; ++i) {
      const double seconds = reporter.seconds(growth.measured[i]);
      measured = measured && seconds > 0;
      const double per_club = seconds / bench::world_clubs(growth_files[i]);
      low = i == 0 ? per_club : std::min(low, per_club);
      high = i == 0 ? per_club : std::max(high, per_club);
    }
    const std::string goal = "≤ " + number("%g", growth.goal) + "x";
    if (!measured) {
      std::fprintf(out, "%s\t-\t-\t-\t%s\tNOT MEASURED\n", growth.label, goal.c_str());
      continue;
    }
    const double value = high / low;
    std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%s\n", growth.label, duration(high).c_str(), duration(low).c_str(),
                 number("%.3gx", value).c_str(), goal.c_str(), value <= growth.goal ? "met" : "MISSED");
  }
}

// Takes --ratio_out=FILE out of the arguments; "" when it is not there.
std::string take_ratio_out(int& argc, char** argv) {
  constexpr const char* flag = "--ratio_out=";
  std::string path;
  int kept = 0;
  for (int k = 0; k < argc; ++k) {
    if (k > 0 && std::strncmp(argv[k], flag, std::strlen(flag)) == 0) path = argv[k] + std::strlen(flag);
    else argv[kept++] = argv[k];
  }
  argc = kept;
  return path;
}

}  // namespace

int program_main(int argc, char** argv) {
  const std::string ratio_out = take_ratio_out(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("team files in",
                              bench::demo_directory() + " (" + bench::demo_file_system() + ")");
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::FILE* out = ratio_out.empty() ? stdout : std::fopen(ratio_out.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "pitchora-bench: cannot write %s\n", ratio_out.c_str());
    return 1;
  }
  write_rows(reporter, out);
  write_growth_rows(reporter, out);
  return out == stdout || std::fclose(out) == 0 ? 0 : 1;
}
