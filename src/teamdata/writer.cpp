// Saving a country: the saved file is built in memory from the source's bytes and the
// loaded clubs, then written all or nothing (a temporary file, flushed, renamed).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// Which records of the saved file come from memory: count records from first.
struct SavePlan {
  int records = 0;  // club records in the saved file
  int first = 0;
  int count = 0;
};

SavePlan plan_save(const EditorState& state, unsigned char count_byte) {
  if (is_england_file(state.land)) {
    const int first = state.premier == 0 ? england_first_half : 0;
    return {england_records, first, state.aantalclubs};
  }
  return {count_byte, 0, state.aantalclubs};
}

std::string reason_of(int error) { return std::strerror(error); }

// The mode a new team file gets: that of the file it replaces, else what the umask allows.
mode_t file_mode(const std::string& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string directory_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "./" : name.substr(0, slash + 1);
}

// Writes every byte, going on after a partial write; 0 or the errno of the failure.
int write_all(int fd, const std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Fills the temporary file and closes it; 0 or the errno of the first failure.
int fill_and_close(int fd, const std::vector<unsigned char>& bytes, mode_t mode) {
  int error = write_all(fd, bytes);
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Makes the rename itself durable; a directory that cannot be synced is no failure of the save.
void sync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

}  // namespace

SavedFile saved_file(const EditorState& state, const std::vector<unsigned char>& source) {
  SavedFile saved;
  if (source.size() < header_size) {
    saved.error = "source file is too short";
    return saved;
  }
  const SavePlan plan = plan_save(state, source[1]);
  if (plan.count > plan.records) {
    saved.error = "source file has fewer clubs than were loaded";
    return saved;
  }
  const std::size_t size = club_offset(plan.records);
  if (source.size() < size) {
    saved.error = "source file is too short";
    return saved;
  }
  saved.bytes.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(size));
  saved.records = plan.records;
  for (int k = 0; k < plan.count; ++k)
    encode_club(state.club[k], saved.bytes.data() + club_offset(plan.first + k));
  return saved;
}

std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::string directory = directory_of(name);
  std::string temporary = directory + ".pitchora-save-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return reason_of(errno);
  int error = fill_and_close(fd, bytes, file_mode(name));
  if (error == 0 && std::rename(temporary.c_str(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return reason_of(error);
  }
  sync_directory(directory);
  return "";
}

}  // namespace teamdata
