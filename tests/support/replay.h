// Helpers for tests: running pitchora-replay, scratch directories, whole files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output and standard error together
};

// Runs a program with arguments (no shell), capturing its output.
RunResult run_program(const std::string& program, const std::vector<std::string>& args);
// Runs pitchora-replay with these arguments.
RunResult replay(const std::vector<std::string>& args);

// A fresh empty directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
std::vector<std::string> read_lines(const std::filesystem::path& path);

// Writes the demo team files into dir.
void make_demo_data(const std::filesystem::path& dir);

// A demo data directory and a run of pitchora-replay in it with a key script.
struct DemoRun {
  TempDir dir;
  RunResult result;

  DemoRun();
  // Runs the script (written to keys.txt) with these options in front of it.
  void keys(const std::string& script, std::vector<std::string> options = {});
};

// Path of a file under tests/inputs.
std::filesystem::path input(const std::string& name);

}  // namespace test_support
