// Team files on POSIX systems: the atomic write is a temporary file in the target's
// directory, written, given the mode, fsynced, the target kept as NAME.bak, the temporary
// file renamed over the target, and the directory synced. Writers of one directory take
// turns: each holds a lock of the directory (writers.h) from the temporary file to the
// rename, so that two saves of one target at once leave one result in NAME and the other
// in NAME.bak.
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

// How the file a save replaces was kept: not at all (there was none), linked, or moved.
enum class Kept { none, linked, moved };
struct Backup {
  Kept kept = Kept::none;
  int error = 0;
};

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

// Keeps the file that stands under name as name.bak, replacing an older one, before the new
// file is renamed over it. A hard link leaves name in place, so that it holds the old or the
// new file at every moment; where the file system has no hard links, the file is moved. A
// directory is not kept: the rename refuses it with its own reason. The link is tried first,
// as it works for the usual regular file; what stands under name is only looked at when it
// fails (linkat refuses a directory and a missing name as well).
Backup keep_backup(const std::string& name, const std::string& temporary) {
  const std::string backup = name + ".bak";
  const std::string link_name = temporary + ".bak";
  // linkat with no flags links a symbolic link itself, not what it points to.
  if (linkat(AT_FDCWD, name.c_str(), AT_FDCWD, link_name.c_str(), 0) == 0) {
    // When name.bak is already a link of name, the rename does nothing and leaves the
    // temporary link: it goes in every outcome.
    const int error = std::rename(link_name.c_str(), backup.c_str()) == 0 ? 0 : errno;
    ::unlink(link_name.c_str());
    return {error == 0 ? Kept::linked : Kept::none, error};
  }
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
  if (std::rename(name.c_str(), backup.c_str()) == 0) return {Kept::moved, 0};
  return {Kept::none, errno};
}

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

std::optional<FileIdentity> identity_of_open_file(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return std::nullopt;
  return identity_of(info);
}

std::optional<FileIdentity> identity_of_entry(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) return std::nullopt;
  return identity_of(info);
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

std::string write_temporary(const std::string& name, const std::vector<unsigned char>& bytes, std::string& temporary) {
  temporary = directory_of(name) + std::string(temporary_prefix) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return reason_of(errno);
  const int error = fill_and_close(fd, bytes, file_mode(name));
  if (error == 0) return "";
  ::unlink(temporary.c_str());
  return reason_of(error);
}

std::string replace_with_temporary(const std::string& name, const std::string& temporary) {
  const Backup backup = keep_backup(name, temporary);
  if (backup.error != 0) {
    ::unlink(temporary.c_str());
    return backup_failure_reason + reason_of(backup.error);
  }
  if (std::rename(temporary.c_str(), name.c_str()) != 0) {
    const int rename_error = errno;
    // A moved file goes back to its name.
    if (backup.kept == Kept::moved) std::rename((name + ".bak").c_str(), name.c_str());
    ::unlink(temporary.c_str());
    return reason_of(rename_error);
  }
  const std::string directory = directory_of(name);
  sync_directory(directory);
  remove_stale_temporaries(directory);
  return "";
}

struct DirectoryTurn::Lock {
  DirectoryLock lock;
  explicit Lock(const std::string& name) : lock(directory_of(name)) {}
};

DirectoryTurn::DirectoryTurn(const std::string& name) : lock_(std::make_unique<Lock>(name)) {}
DirectoryTurn::~DirectoryTurn() = default;

void remove_temporary(const std::string& temporary) { ::unlink(temporary.c_str()); }

std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes) {
  const DirectoryLock lock(directory_of(name));
  std::string temporary;
  const std::string error = write_temporary(name, bytes, temporary);
  return error.empty() ? replace_with_temporary(name, temporary) : error;
}

}  // namespace teamdata
