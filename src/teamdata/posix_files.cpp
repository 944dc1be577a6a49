// Team files on POSIX systems: the atomic write is a temporary file in the target's
// directory, written, given the mode, fsynced, renamed over the target, and the directory
// synced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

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

int open_for_reading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
