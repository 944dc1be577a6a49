// Team files on POSIX systems. The atomic write's primitives: a temporary file in the
// target's directory, written, given the mode and fsynced; link, rename and unlink; the
// directory synced after the rename. Writers of one directory take turns: each holds a lock
// of the directory (writers.h) from the temporary file to the rename, so that two saves of
// one target at once leave one result in NAME and the other in NAME.bak.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"
#include "teamdata/writers.h"

namespace teamdata {

namespace {

std::string reason_of(int error) { return std::strerror(error); }

// The mode a new team file gets: the permission bits of the regular file it replaces, else
// the mode of a new file (writers.h). The name itself is looked at, not what a symbolic link
// points to, and setuid, setgid and sticky never carry over.
mode_t file_mode(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 0777;
  return new_file_mode();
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

// Whether name lies in a directory of the process file system (its magic number is
// 0x9fa0): /proc/self/fd/N, and /dev/fd/N through the link /dev/fd.
bool in_process_directory(const std::string& name) {
  struct statfs info {};
  return statfs(directory_of(name).c_str(), &info) == 0 && info.f_type == 0x9fa0;
}

bool is_special(mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode) && !S_ISLNK(mode); }

std::optional<FileIdentity> identity_of(const struct stat& info) {
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

SystemError error_of(bool failed) { return failed ? static_cast<SystemError>(errno) : 0; }

// The programs never fork: the pid in their temporary names is asked once.
const std::string& own_pid() {
  static const std::string pid = std::to_string(getpid());
  return pid;
}

SystemError create_temporary(const std::string& name, const std::vector<unsigned char>& bytes, std::string& temporary) {
  temporary = directory_of(name) + std::string(temporary_prefix) + own_pid() + "-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return static_cast<SystemError>(errno);
  const int error = fill_and_close(fd, bytes, file_mode(name));
  if (error != 0) ::unlink(temporary.c_str());
  return static_cast<SystemError>(error);
}

// linkat with no flags links a symbolic link itself, not what it points to.
SystemError link_file(const std::string& from, const std::string& to) {
  return error_of(linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0);
}

SystemError rename_file(const std::string& from, const std::string& to) {
  return error_of(std::rename(from.c_str(), to.c_str()) != 0);
}

bool can_keep(const std::string& name) {
  struct stat info {};
  return lstat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

constexpr FilePrimitives files = {
    .create_temporary = create_temporary,
    .link = link_file,
    .replace = rename_file,
    .move = rename_file,
    .remove = [](const std::string& name) { ::unlink(name.c_str()); },
    .can_keep = can_keep,
    .flush = [](const std::string& name) { sync_directory(directory_of(name)); },
    .remove_stale_temporaries = [](const std::string& name) { remove_stale_temporaries(directory_of(name)); },
    .reason = [](SystemError error) { return reason_of(static_cast<int>(error)); },
};

}  // namespace

std::string_view folder_separators() { return "/"; }

std::string error_text(int error) { return reason_of(error); }

int open_for_reading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

bool is_regular_file_as_named(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<FileIdentity> identity_of_open_file(int, const struct stat& status) { return identity_of(status); }

std::optional<FileIdentity> identity_of_entry(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) return std::nullopt;
  return identity_of(info);
}

std::optional<FileIdentity> regular_entry_as_named(const std::string& path) {
  struct stat entry {}, pointed {};
  if (lstat(path.c_str(), &entry) != 0) return std::nullopt;
  if (S_ISREG(entry.st_mode) || (S_ISLNK(entry.st_mode) && stat(path.c_str(), &pointed) == 0 && S_ISREG(pointed.st_mode)))
    return identity_of(entry);
  return std::nullopt;
}

bool is_written_straight(const std::string& name) {
  if (in_process_directory(name)) return true;
  struct stat entry {};
  if (lstat(name.c_str(), &entry) != 0) return false;
  if (!S_ISLNK(entry.st_mode)) return is_special(entry.st_mode);
  // /dev/stdout and its kind are links into /proc/self/fd.
  char link[PATH_MAX];
  const ssize_t length = readlink(name.c_str(), link, sizeof link);
  if (length > 0) {
    std::string target(link, static_cast<std::size_t>(length));
    if (target.front() != '/') target = directory_of(name) + target;
    if (in_process_directory(target)) return true;
  }
  struct stat pointed {};
  return stat(name.c_str(), &pointed) == 0 && is_special(pointed.st_mode);
}

std::string write_straight(const std::string& name, const std::vector<unsigned char>& bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return reason_of(errno);
  int error = write_all(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? "" : reason_of(error);
}

struct DirectoryTurn::Lock {
  DirectoryLock lock;
  explicit Lock(const std::string& name) : lock(directory_of(name)) {}
};

DirectoryTurn::DirectoryTurn(const std::string& name) : lock_(std::make_unique<Lock>(name)) {}
DirectoryTurn::~DirectoryTurn() = default;

const FilePrimitives& system_files() { return files; }

}  // namespace teamdata
