// What the POSIX atomic write's primitives (posix_files.cpp) ask of the system besides the
// file operations themselves: turns between the writers of one directory, the removal of
// temporary files whose writer was killed, and the mode of a new file. posix_writers.cpp
// asks the system's processes and umask; web_writers.cpp serves the Emscripten builds,
// whose C library has neither locks between processes nor a way to ask about another one,
// nor the system's umask.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace teamdata {

// Temporary files are named .pitchora-save-PID-XXXXXX (and that with .bak for the link of
// the old file, .old for an older .bak set aside), so that one left by a killed writer can
// be told by its writer's pid.
constexpr std::string_view temporary_prefix = ".pitchora-save-";

// The lock of a directory, held while it lives. A directory that cannot be opened or locked
// (one without read permission, some network file systems) is written unlocked, as before.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_ = -1;
};

// Removes the temporary files in directory (ending in '/') whose writer no longer runs
// (killed before it could remove them). A pid that runs, or that this process may not
// signal, may be their writer still: those are left alone.
void remove_stale_temporaries(const std::string& directory);

// The permission bits of a new file, one that replaces no regular file: what the umask
// allows a file made with 0666.
mode_t new_file_mode();

}  // namespace teamdata
