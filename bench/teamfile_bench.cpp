// Loading and saving the England file (93 records, 63614 bytes) against plain stdio doing
// the same file I/O: the cost of the file itself, which no editor can avoid.
//
// A load reads the whole file and decodes the chosen half (the second, 49 clubs, the larger
// one) behind its progress bar. A save reads the existing save (the half not loaded comes
// from it) and the loaded file again (to tell whether it changed on disk), builds the new
// file in memory and writes it all or nothing (temporary file, flushed, the old save kept as
// .bak, renamed, directory flushed); its floor is that I/O done the plainest way.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "bench_support.h"
#include "loadsave/load_bar.h"
#include "shell/editor_state.h"
#include "teamdata/teamfile.h"

namespace {

constexpr const char* england = "team.008";
constexpr const char* england_save = "team.x08";
constexpr const char* england_backup = "team.x08.bak";
constexpr const char* england_temporary = "team.x08.new";

std::unique_ptr<shell::EditorState> england_state() {
  auto state = std::make_unique<shell::EditorState>();
  std::strcpy(state->country.land, england);
  state->country.premier = 0;
  return state;
}

std::size_t england_size() {
  std::error_code ignored;
  const std::uintmax_t size = std::filesystem::file_size(england, ignored);
  return size == static_cast<std::uintmax_t>(-1) ? 0 : static_cast<std::size_t>(size);
}

// The file's bytes, with one byte to spare so that a single fread sees the end.
struct Buffer {
  std::vector<unsigned char> bytes = std::vector<unsigned char>(england_size() + 1);
  std::size_t size() const { return bytes.size() - 1; }
};

bool stdio_read(const char* name, Buffer& buffer) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  const std::size_t got = std::fread(buffer.bytes.data(), 1, buffer.bytes.size(), file);
  std::fclose(file);
  return got == buffer.size();
}

bool stdio_write(const char* name, const Buffer& buffer) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(buffer.bytes.data(), 1, buffer.size(), file) == buffer.size();
  return std::fclose(file) == 0 && written;
}

// The same, flushed to the device before it is closed.
bool stdio_write_synced(const char* name, const Buffer& buffer) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(buffer.bytes.data(), 1, buffer.size(), file) == buffer.size() &&
                       std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  return std::fclose(file) == 0 && written;
}

bool sync_current_directory() {
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

void count_bytes(benchmark::State& run) {
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations()) * static_cast<int64_t>(england_size()));
}

void load_england(benchmark::State& run) {
  bench::demo_directory();
  bench::start_headless({});
  auto state = england_state();
  for (auto _ : run) {
    if (loadsave::load_with_bar(state->country) != teamdata::LoadResult::ok) {
      run.SkipWithError("the England file did not load");
      break;
    }
    bench::trace().clear();
  }
  count_bytes(run);
}

void stdio_read_england(benchmark::State& run) {
  bench::demo_directory();
  Buffer buffer;
  for (auto _ : run) {
    if (!stdio_read(england, buffer)) {
      run.SkipWithError("the England file could not be read");
      break;
    }
    benchmark::DoNotOptimize(buffer.bytes.data());
  }
  count_bytes(run);
}

// The I/O of the leave-country screen's save, without its drawing.
void save_england(benchmark::State& run) {
  bench::demo_directory();
  bench::start_headless({});
  auto state = england_state();
  if (teamdata::load_country(state->country) != teamdata::LoadResult::ok) {
    run.SkipWithError("the England file did not load");
    return;
  }
  const teamdata::FileBytes loaded = teamdata::read_team_file(state->country.land);
  for (auto _ : run) {
    const teamdata::PreparedSave save = teamdata::prepare_save(state->country, loaded.bytes);
    if (!save.file.error.empty() || !teamdata::write_file_atomically(save.target, save.file.bytes).empty()) {
      run.SkipWithError("the England file could not be saved");
      break;
    }
  }
  count_bytes(run);
}

// The save's I/O the plainest way: the loaded file and the existing save read, the new file
// written under a fixed temporary name and flushed, the old save linked as the .bak (the
// older .bak removed first), the new file renamed over it, the directory flushed.
void stdio_save_england(benchmark::State& run) {
  bench::demo_directory();
  Buffer source;
  Buffer target;
  if (!stdio_read(england, source) || !stdio_write(england_save, source)) {
    run.SkipWithError("the England file could not be copied");
    return;
  }
  for (auto _ : run) {
    std::remove(england_backup);
    if (!stdio_read(england, source) || !stdio_read(england_save, target) ||
        !stdio_write_synced(england_temporary, source) || link(england_save, england_backup) != 0 ||
        std::rename(england_temporary, england_save) != 0 || !sync_current_directory()) {
      run.SkipWithError("the England file could not be saved with stdio");
      break;
    }
    benchmark::DoNotOptimize(target.bytes.data());
  }
  count_bytes(run);
}

}  // namespace

BENCHMARK(load_england);
BENCHMARK(stdio_read_england);
BENCHMARK(save_england);
BENCHMARK(stdio_save_england);
