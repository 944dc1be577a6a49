// The file operations of the team-file layer that differ between systems; the build takes
// posix_files.cpp or win_files.cpp. write_file_atomically (teamfile.h) lives there too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace teamdata {

// Opens path for reading bytes as they are (binary), not inherited by child processes and
// never waiting for a writer (a FIFO of that name opens at once). A file descriptor, or -1
// with errno set. On Windows anything but a file on a disk is refused here (ENOENT);
// elsewhere the reader looks at what it opened.
int open_for_reading(const std::string& path);

// Whether a regular file stands under path spelt exactly so: on Windows, whose names carry no
// case, with the case of its directory entry (so that TEAM.X00 is not found as team.x00).
bool is_regular_file_as_named(const std::string& path);

// Whether the two names are of one existing file (a link, or the same name written otherwise).
bool same_file(const std::string& a, const std::string& b);

// What a name resolves to, whatever it is spelt like: device and inode, or on Windows the
// volume serial number and the file index. Two names, or a name and an open file, are one
// file exactly when their identities are equal.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// The file open under fd.
std::optional<FileIdentity> identity_of_open_file(int fd);
// The directory entry name itself: a symbolic link there is the link, not what it points
// to, as it is the entry that a save renames over. nullopt when nothing stands there.
std::optional<FileIdentity> identity_of_entry(const std::string& name);

// Whether a write to name must go straight into what stands there rather than by the
// atomic write: a device, a FIFO or a socket (also behind a symbolic link), or one of the
// process's own descriptors such as /dev/fd/N or /dev/stdout. A regular file, a directory,
// a link to either, or no file at all is written atomically.
bool is_written_straight(const std::string& name);
// Opens what stands under name (it is not created) and writes bytes into it; "" or the reason.
std::string write_straight(const std::string& name, const std::vector<unsigned char>& bytes);

}  // namespace teamdata
