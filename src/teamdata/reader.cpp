// Loading a country: the team file is read whole, checked for length, then its club
// records are decoded into the country.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "teamdata/filenames.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// Which records a load takes: count records from first.
struct LoadPlan {
  int first = 0;
  int count = 0;
  std::size_t needed = 0;  // bytes the file must have
};

// The England file ignores its count byte: its first half is 44 records from the start,
// its second half the 49 behind them. Either half needs both, since a save writes both.
// Any other file holds the records its count byte names, of which the first 51 fit the
// country; the rest stay in the file for the save.
LoadPlan plan_load(const Country& country, unsigned char count_byte) {
  if (is_england_file(country.land)) {
    if (country.premier == 0) return {england_first_half, england_second_half, club_offset(england_records)};
    return {0, england_first_half, club_offset(england_records)};
  }
  return {0, count_byte < max_clubs ? count_byte : max_clubs, club_offset(count_byte)};
}

// Opens path for reading when it is a regular file, with its status in info. Opened without
// waiting (open_for_reading), so that a FIFO of that name cannot hold the load up. Returns -1
// and the reason in error otherwise (ENOENT for anything but a regular file).
int open_regular_file(const std::string& path, struct stat& info, int& error) {
  const int fd = open_for_reading(path);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
  close(fd);
  error = ENOENT;
  return -1;
}

// The file find_file_nocase finds for name (the name as spelt only, when as_named), opened
// for reading, with its status in info; -1 and the reason in error when there is none or it
// cannot be opened. The name as typed is tried first: the usual case, with no look at the
// directory.
int open_team_file(std::string_view name, bool as_named, struct stat& info, int& error) {
  if (!name.empty()) {
    const int fd = open_regular_file(std::string(name), info, error);
    if (fd >= 0 || as_named) return fd;
  }
  const std::optional<std::string> path = find_file_nocase(name);
  if (!path) {
    error = ENOENT;
    return -1;
  }
  // The name found may have been replaced by a FIFO since it was looked at.
  return open_regular_file(*path, info, error);
}

// Reads the file from its start into bytes, at most limit of them. The buffer
// starts one byte longer than the size the file system reports, so that a file read whole
// is seen to end in the next read; a file that grows meanwhile, or one reported with no
// size, is read on up to the cap. Returns 0, or the errno of a failed read.
int read_whole_file(int fd, std::size_t reported_size, std::size_t limit, std::vector<unsigned char>& bytes) {
  bytes.resize(std::min(reported_size + 1, limit));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got == limit) break;
      bytes.resize(std::min(std::max<std::size_t>(got * 2, 65536), limit));
    }
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return 0;
}

// read_team_file with a limit, and the identity of the file read when identity is given.
int read_file_limited(std::string_view name, std::size_t limit, std::vector<unsigned char>& bytes,
                      FileIdentity* identity, bool as_named = false) {
  struct stat info {};
  int error = 0;
  const int fd = open_team_file(name, as_named, info, error);
  if (fd >= 0) {
    error = read_whole_file(fd, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), limit, bytes);
    if (identity != nullptr) *identity = identity_of_open_file(fd, info).value_or(FileIdentity{});
    close(fd);
  }
  if (error != 0) bytes.clear();
  return error;
}

}  // namespace

bool is_england_file(const char* land) {
  // Index 7 is only looked at when the name reaches it.
  for (int i = 0; i < 7; ++i)
    if (land[i] == '\0') return false;
  return land[6] == '0' && land[7] == '8';
}

int read_team_file(std::string_view name, std::vector<unsigned char>& bytes) {
  return read_file_limited(name, max_team_file_size, bytes, nullptr);
}

FileBytes read_team_file(std::string_view name, std::size_t limit) {
  FileBytes result;
  result.error = read_file_limited(name, limit, result.bytes, &result.identity);
  return result;
}

std::optional<SavedCopy> differing_saved_copy(std::string_view land, const std::vector<unsigned char>& loaded) {
  std::optional<std::string> name = find_file_nocase(save_name(land));
  if (!name) return std::nullopt;
  SavedCopy copy{std::move(*name), {}};
  if (read_team_file(copy.name, copy.bytes) != 0 || copy.bytes == loaded) return std::nullopt;
  return copy;
}

FileBytes read_team_file(std::string_view name) { return read_team_file(name, max_team_file_size); }

FileBytes read_team_file_as_named(std::string_view name, std::size_t limit) {
  // Read into one buffer kept for these reads and copied from there: bytes read into
  // directly would be filled with zeros first, as a vector grows. The programs read on one
  // thread.
  static std::vector<unsigned char> buffer;
  FileBytes result;
  result.error = read_file_limited(name, limit, buffer, &result.identity, true);
  result.bytes.assign(buffer.begin(), buffer.end());
  return result;
}

LoadResult load_country(Country& country, const std::vector<unsigned char>& bytes) {
  if (bytes.size() < header_size) return LoadResult::too_short;
  const LoadPlan plan = plan_load(country, bytes[1]);
  if (bytes.size() < plan.needed) return LoadResult::too_short;

  if (!is_england_file(country.land)) country.premier = 1;
  country.aantalclubs = static_cast<uint8_t>(plan.count);
  for (int k = 0; k < plan.count; ++k) decode_club(bytes.data() + club_offset(plan.first + k), country.club[k]);
  return LoadResult::ok;
}

LoadResult load_country(Country& country) {
  // The file's bytes are only needed while its records are decoded. One buffer serves every
  // load, so that a load neither allocates nor clears a buffer as large as the file.
  static std::vector<unsigned char> bytes;
  if (read_team_file(country.land, bytes) != 0) return LoadResult::not_found;
  return load_country(country, bytes);
}

}  // namespace teamdata
