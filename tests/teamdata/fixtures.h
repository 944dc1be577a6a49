// Helpers of the team data tests: team files built byte by byte, and a working directory
// for the files a station opens by bare name.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/replay.h"
#include "support/team_bytes.h"
#include "teamdata/country.h"

namespace teamdata_test {

using Bytes = std::vector<unsigned char>;

using test_support::club_at;
using test_support::club_size;
using test_support::player_at;
using test_support::player_size;

// A file of records club records, every byte a pattern that differs from its neighbours
// and is never zero, so copied bytes can be told from written ones.
inline Bytes patterned_file(int records, unsigned char count) {
  Bytes bytes(club_at(records));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0x41 + i * 7 % 53);
  bytes[0] = 0xA5;
  bytes[1] = count;
  return bytes;
}

// Puts a name into a name field of the file: text, a zero byte, the rest left as it is.
inline void put_name(Bytes& bytes, std::size_t offset, const std::string& text) {
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  bytes[offset + text.size()] = 0;
}

inline Bytes as_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline std::string as_string(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
  test_support::write_file(path, as_string(bytes));
}

inline Bytes read_bytes(const std::filesystem::path& path) { return as_bytes(test_support::read_file(path)); }

// A scratch directory that is the working directory while the object lives.
class InScratchDirectory {
 public:
  InScratchDirectory() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~InScratchDirectory() { std::filesystem::current_path(previous_); }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  test_support::TempDir dir_;
  std::filesystem::path previous_;
};

inline teamdata::Country state_named(const char* land) {
  teamdata::Country state;
  std::snprintf(state.land, sizeof state.land, "%s", land);
  return state;
}

// The names in the working directory, sorted.
inline std::vector<std::string> directory_listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace teamdata_test
