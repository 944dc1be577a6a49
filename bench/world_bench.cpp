// The whole-game commands of pitchora-teams over a directory of the game's size (make-demo-
// data --world: 86 files, 4,428 clubs), each against the file I/O it cannot avoid:
//   find          / reading every file's bytes;
//   export DIR    / reading every file and writing a CSV of the same size with one fwrite;
//   import DIR    / reading the CSV and every file (unchanged export: nothing written);
//   import DIR    / the same reads and 86 plain writes with fsync and rename (one field
//                   changed in every file, so that each is written all or nothing, .bak kept).
// Export and import also run over 1 and 10 of the files, for their time per club.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "teams/find.h"
#include "teams/world.h"

namespace {

namespace fs = std::filesystem;

std::string world_dir(int files) { return "world" + std::to_string(files); }
std::string world_csv(int files) { return "world" + std::to_string(files) + ".csv"; }
constexpr const char* changed_csv = "world86-changed.csv";

std::ostream& nowhere() {
  static std::ostream sink(nullptr);
  return sink;
}

std::string exported(const std::string& dir) {
  std::ostringstream out;
  teams::Output output{out, nowhere(), false};
  teams::export_world_command(dir, teams::ExportOptions{}, {}, output);
  return out.str();
}

// The export with the passing of each file's first player one higher (the data has no
// commas inside its fields).
std::string changed(const std::string& csv) {
  std::istringstream in(csv);
  std::string out, line, last_file;
  while (std::getline(in, line)) {
    const std::string file = line.substr(0, line.find(','));
    if (file != "file" && file != last_file) {
      std::size_t at = 0;
      for (int field = 0; field < 9; ++field) at = line.find(',', at) + 1;
      const std::size_t end = line.find(',', at);
      line.replace(at, end - at, std::to_string((std::stoi(line.substr(at, end - at)) + 1) % 16));
      last_file = file;
    }
    out += line + "\n";
  }
  return out;
}

void write_text(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// world86 from make-demo-data, world1 and world10 its first files; each with its export.
bool make_worlds() {
  bench::demo_directory();
  bench::make_demo_data(world_dir(86), true);
  const std::vector<std::string> files = teams::menu_files(world_dir(86));
  for (int count : {1, 10}) {
    fs::create_directory(world_dir(count));
    for (int i = 0; i < count; ++i) fs::copy_file(files[static_cast<std::size_t>(i)], world_dir(count) + "/" + fs::path(files[static_cast<std::size_t>(i)]).filename().string());
  }
  for (int count : {1, 10, 86}) write_text(world_csv(count), exported(world_dir(count)));
  write_text(changed_csv, changed(exported(world_dir(86))));
  return true;
}

void worlds() {
  static const bool made = make_worlds();
  (void)made;
}

bool read_whole(const std::string& name, std::vector<unsigned char>& buffer) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  std::size_t got = 0, n = 0;
  while ((n = std::fread(buffer.data() + got, 1, buffer.size() - got, file)) > 0)
    if ((got += n) == buffer.size()) buffer.resize(buffer.size() * 2);
  std::fclose(file);
  return true;
}

bool read_every_file(int files, std::vector<unsigned char>& buffer) {
  for (const auto& entry : fs::directory_iterator(world_dir(files)))
    if (entry.is_regular_file() && entry.path().filename().string().rfind("team.0", 0) == 0 &&
        !read_whole(entry.path().string(), buffer))
      return false;
  return true;
}

std::vector<unsigned char>& buffer() {
  static std::vector<unsigned char> bytes(1 << 16);
  return bytes;
}

void find_86(benchmark::State& run) {
  worlds();
  teams::Output output{nowhere(), nowhere(), false};
  for (auto _ : run) benchmark::DoNotOptimize(teams::find_command("no such name", {world_dir(86)}, teams::FindFormat::lines, output));
}

void read_86(benchmark::State& run) {
  worlds();
  for (auto _ : run)
    if (!read_every_file(86, buffer())) run.SkipWithError("the world files could not be read");
}

void export_world(benchmark::State& run, int files) {
  worlds();
  for (auto _ : run) {
    std::ofstream out("export.csv", std::ios::binary);
    teams::Output output{out, nowhere(), false};
    teams::export_world_command(world_dir(files), teams::ExportOptions{}, {}, output);
  }
}
void export_1(benchmark::State& run) { export_world(run, 1); }
void export_10(benchmark::State& run) { export_world(run, 10); }
void export_86(benchmark::State& run) { export_world(run, 86); }

void read_86_write_csv(benchmark::State& run) {
  worlds();
  const std::size_t size = fs::file_size(world_csv(86));
  const std::vector<char> csv(size, 'x');
  for (auto _ : run) {
    if (!read_every_file(86, buffer())) run.SkipWithError("the world files could not be read");
    std::FILE* out = std::fopen("export.csv", "wb");
    if (out == nullptr || std::fwrite(csv.data(), 1, size, out) != size || std::fclose(out) != 0)
      run.SkipWithError("the CSV could not be written");
  }
}

void import_world(benchmark::State& run, int files, const std::string& csv) {
  worlds();
  teams::Output output{nowhere(), nowhere(), false};
  for (auto _ : run)
    if (teams::import_world_command(world_dir(files), csv, {}, output) != 0) run.SkipWithError("the import failed");
}
void import_1(benchmark::State& run) { import_world(run, 1, world_csv(1)); }
void import_10(benchmark::State& run) { import_world(run, 10, world_csv(10)); }
void import_86(benchmark::State& run) { import_world(run, 86, world_csv(86)); }
void import_86_changed(benchmark::State& run) { import_world(run, 86, changed_csv); }

void read_csv_and_86(benchmark::State& run) {
  worlds();
  for (auto _ : run)
    if (!read_whole(world_csv(86), buffer()) || !read_every_file(86, buffer())) run.SkipWithError("could not read");
}

// The same reads, then each file written plainly under a temporary name, flushed and
// renamed over its save name.
void read_csv_and_86_write_86(benchmark::State& run) {
  worlds();
  std::vector<std::string> files;
  std::vector<std::size_t> sizes;
  for (const std::string& file : teams::menu_files(world_dir(86))) {
    files.push_back(file);
    sizes.push_back(fs::file_size(file));
  }
  for (auto _ : run) {
    if (!read_whole(changed_csv, buffer()) || !read_every_file(86, buffer())) run.SkipWithError("could not read");
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string& file = files[i];
      const std::string temporary = file + ".new";
      const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      const std::size_t size = sizes[i];
      const bool ok = fd >= 0 && write(fd, buffer().data(), size) == static_cast<ssize_t>(size) && fsync(fd) == 0;
      if (fd >= 0) close(fd);
      if (!ok || std::rename(temporary.c_str(), (file + ".plain").c_str()) != 0) run.SkipWithError("could not write");
    }
  }
}

}  // namespace

namespace bench {

int world_clubs(int files) {
  worlds();
  int clubs = 0;
  for (const std::string& file : teams::menu_files(world_dir(files))) clubs += teams::load_team(file).team.records;
  return clubs;
}

}  // namespace bench

BENCHMARK(find_86);
BENCHMARK(read_86);
BENCHMARK(export_1);
BENCHMARK(export_10);
BENCHMARK(export_86);
BENCHMARK(read_86_write_csv);
BENCHMARK(import_1);
BENCHMARK(import_10);
BENCHMARK(import_86);
BENCHMARK(import_86_changed);
BENCHMARK(read_csv_and_86);
BENCHMARK(read_csv_and_86_write_86);
