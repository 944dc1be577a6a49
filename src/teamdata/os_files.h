// The file operations of the team-file layer that differ between systems; the build takes
// posix_files.cpp or win_files.cpp. The atomic write (writer.cpp) is one algorithm over the
// primitives of FilePrimitives, which each of them gives.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teamdata {

// The characters that end a folder's part of a path: '/', and on Windows also '\\' and the
// ':' of a drive (C:team.000 is team.000 in drive C's current folder).
std::string_view folder_separators();

// Opens path for reading bytes as they are (binary), not inherited by child processes and
// never waiting for a writer (a FIFO of that name opens at once). A file descriptor, or -1
// with errno set. On Windows anything but a file on a disk is refused here (ENOENT);
// elsewhere the reader looks at what it opened.
int open_for_reading(const std::string& path);

// Whether a regular file stands under path spelt exactly so: on Windows, whose names carry no
// case, with the case of its directory entry (so that TEAM.X00 is not found as team.x00).
bool is_regular_file_as_named(const std::string& path);

// What a file operation's failure (errno error) is, in the system's words: the C library's
// text; on Windows the system's own message, and a file that another program holds open
// (EBUSY there) "in use by another program".
std::string error_text(int error);

// The words for a file that another program holds open, where the system tells that case.
inline constexpr const char* in_use_reason = "in use by another program";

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
// The file open under fd, whose status fstat gave: on POSIX systems its identity is in
// the status, which saves asking again.
std::optional<FileIdentity> identity_of_open_file(int fd, const struct stat& status);
// The directory entry name itself: a symbolic link there is the link, not what it points
// to, as it is the entry that a save renames over. nullopt when nothing stands there.
std::optional<FileIdentity> identity_of_entry(const std::string& name);
// identity_of_entry of path when is_regular_file_as_named(path), else nullopt: one look
// where the entry is a regular file itself.
std::optional<FileIdentity> regular_entry_as_named(const std::string& path);

// Whether a write to name must go straight into what stands there rather than by the
// atomic write: a device, a FIFO or a socket (also behind a symbolic link), or one of the
// process's own descriptors such as /dev/fd/N or /dev/stdout. A regular file, a directory,
// a link to either, or no file at all is written atomically.
bool is_written_straight(const std::string& name);
// Opens what stands under name (it is not created) and writes bytes into it; "" or the reason.
std::string write_straight(const std::string& name, const std::vector<unsigned char>& bytes);
// The turn of a writer in the directory that name is in: the lock write_file_atomically
// holds from its temporary file to its rename, held while this object lives. A writer of
// several files takes the turn of each of their directories once (a second turn of one
// directory in one process would wait for the first), always in the same order.
class DirectoryTurn {
 public:
  explicit DirectoryTurn(const std::string& name);
  ~DirectoryTurn();
  DirectoryTurn(const DirectoryTurn&) = delete;
  DirectoryTurn& operator=(const DirectoryTurn&) = delete;

 private:
  struct Lock;
  std::unique_ptr<Lock> lock_;
};

// What a file operation of the atomic write reports: 0, or the system's error (an errno
// value; on Windows the system's own error code), told in words by FilePrimitives::reason.
using SystemError = unsigned long;

// The steps of the atomic write that each system does its own way. Names are the UTF-8
// names the programs are given. system_files() is the system's; a test may replace a step.
struct FilePrimitives {
  using Step = SystemError (*)(const std::string& from, const std::string& to);
  using OnName = void (*)(const std::string& name);
  // Puts bytes in a new file beside name, flushed to the disk, with the mode name's file has
  // (temporary: its name); none is left behind on failure.
  SystemError (*create_temporary)(const std::string& name, const std::vector<unsigned char>& bytes,
                                  std::string& temporary);
  // A hard link to of from; a symbolic link is linked itself, not what it points to.
  Step link;
  // Renames from over to, replacing what stands there (on Windows tried again for a while
  // while another program holds to open).
  Step replace;
  // Puts from back under to, where the replace left no file.
  Step move;
  OnName remove;
  // Whether a file that can be kept as .bak stands under name: anything but a directory.
  bool (*can_keep)(const std::string& name);
  // Makes the renames in name's directory durable, where the system asks for it.
  OnName flush;
  // Removes the temporary files of writers that were killed, in name's directory.
  OnName remove_stale_temporaries;
  std::string (*reason)(SystemError error);
};
const FilePrimitives& system_files();

// The two halves of write_file_atomically, for writes of several files that must all be
// ready before any replaces its target; both are made within the DirectoryTurn of name.
// write_temporary puts bytes in a new file beside name (FilePrimitives::create_temporary);
// replace_with_temporary keeps name as name.bak, renames temporary over it, makes the renames
// durable and removes the temporary files of writers that were killed (Sweep::now), or leaves
// the last two to the caller, which flushes and sweeps a directory once after the last of its
// files (Sweep::later). Each returns "" or the reason, and leaves no temporary file behind on
// failure. kept, when given, tells whether a file stood under name and is now name.bak.
std::string write_temporary(const std::string& name, const std::vector<unsigned char>& bytes, std::string& temporary,
                            const FilePrimitives& files = system_files());
enum class Sweep : bool { now, later };
std::string replace_with_temporary(const std::string& name, const std::string& temporary,
                                   const FilePrimitives& files = system_files(), Sweep sweep = Sweep::now,
                                   bool* kept = nullptr);
void remove_temporary(const std::string& temporary, const FilePrimitives& files = system_files());

// write_file_atomically (teamfile.h) with these primitives.
std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes,
                                  const FilePrimitives& files);

}  // namespace teamdata
