// Saving a country: the saved file is built in memory from the loaded bytes and the loaded
// clubs, then written all or nothing (a temporary file, flushed, renamed), the file it
// replaces kept as NAME.bak.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "teamdata/filenames.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// Which records of the saved file come from memory: count records from first.
struct SavePlan {
  int records = 0;  // club records in the saved file
  int first = 0;
  int count = 0;
};

SavePlan plan_save(const Country& country, unsigned char count_byte) {
  if (is_england_file(country.land)) {
    const int first = country.premier == 0 ? england_first_half : 0;
    return {england_records, first, country.aantalclubs};
  }
  return {count_byte, 0, country.aantalclubs};
}

std::string reason_of(int error) { return std::strerror(error); }

// The mode a new team file gets: the permission bits of the regular file it replaces, else
// what the umask allows a new file. The name itself is looked at, not what a symbolic link
// points to, and setuid, setgid and sticky never carry over.
mode_t file_mode(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 0777;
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

// How the file a save replaces was kept: not at all (there was none), linked, or moved.
enum class Kept { none, linked, moved };
struct Backup {
  Kept kept = Kept::none;
  int error = 0;
};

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
    if (std::rename(link_name.c_str(), backup.c_str()) == 0) return {Kept::linked, 0};
    const int error = errno;
    ::unlink(link_name.c_str());
    return {Kept::none, error};
  }
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
  if (std::rename(name.c_str(), backup.c_str()) == 0) return {Kept::moved, 0};
  return {Kept::none, errno};
}

// The first size bytes of source, but for the England half that was not loaded, which comes
// from other, a file that holds all 93 records; each byte is copied once.
void copy_with_other_half(int16_t premier, const std::vector<unsigned char>& source,
                          const std::vector<unsigned char>& other, std::size_t size, std::vector<unsigned char>& to) {
  const std::size_t first = club_offset(premier == 0 ? 0 : england_first_half);
  const std::size_t end = club_offset(premier == 0 ? england_first_half : england_records);
  to.reserve(size);
  to.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(first));
  to.insert(to.end(), other.begin() + static_cast<std::ptrdiff_t>(first),
            other.begin() + static_cast<std::ptrdiff_t>(end));
  to.insert(to.end(), source.begin() + static_cast<std::ptrdiff_t>(end),
            source.begin() + static_cast<std::ptrdiff_t>(size));
}

}  // namespace

SavedFile saved_file(const Country& country, const std::vector<unsigned char>& source,
                     const std::vector<unsigned char>& existing) {
  SavedFile saved;
  if (source.size() < header_size) {
    saved.error = too_short_reason;
    return saved;
  }
  const SavePlan plan = plan_save(country, source[1]);
  if (plan.count > plan.records) {
    saved.error = fewer_clubs_reason;
    return saved;
  }
  const std::size_t size = club_offset(plan.records);
  if (source.size() < size) {
    saved.error = too_short_reason;
    return saved;
  }
  if (is_england_file(country.land) && existing.size() >= size)
    copy_with_other_half(country.premier, source, existing, size, saved.bytes);
  else
    saved.bytes.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(size));
  saved.records = plan.records;
  for (int k = 0; k < plan.count; ++k)
    encode_club(country.club[k], saved.bytes.data() + club_offset(plan.first + k));
  return saved;
}

PreparedSave prepare_save(const Country& country, const std::vector<unsigned char>& loaded) {
  PreparedSave save;
  // On DOS names carry no case: an existing TEAM.X00 is the save of team.x00.
  const std::string wanted = save_name(country.land);
  save.target = find_file_nocase(wanted).value_or(wanted);
  // The England file is saved whole: the half not loaded comes from an earlier save of it,
  // so that the edits of both halves end up in one file. One buffer serves every save, and
  // is not cleared before a read into it, which would only fill it with zeros first.
  static std::vector<unsigned char> on_disk;
  const bool england = is_england_file(country.land);
  int error = 0;
  if (england) {
    error = read_team_file(save.target, on_disk);
    save.file = saved_file(country, loaded, on_disk);
  } else {
    save.file = saved_file(country, loaded);
  }
  // A country loaded from its own save (typed as team.x08) was read just now as the target.
  if (!england || save.target != name_view(country.land)) error = read_team_file(country.land, on_disk);
  save.source_changed = error != 0 || on_disk != loaded;
  return save;
}

std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::string directory = directory_of(name);
  std::string temporary = directory + ".pitchora-save-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return reason_of(errno);
  const int error = fill_and_close(fd, bytes, file_mode(name));
  if (error != 0) {
    ::unlink(temporary.c_str());
    return reason_of(error);
  }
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
  sync_directory(directory);
  return "";
}

std::string write_save(Country& country, const PreparedSave& save) {
  std::string failure = write_file_atomically(save.target, save.file.bytes);
  // A save name longer than land (a 12-character name given ".x") is still the file written
  // and shown; land then keeps the loaded name.
  if (failure.empty()) set_land(country, save.target);
  return failure;
}

}  // namespace teamdata
