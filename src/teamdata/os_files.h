// The file operations of the team-file layer that differ between systems; the build takes
// posix_files.cpp or win_files.cpp. write_file_atomically (teamfile.h) lives there too.
#pragma once

#include <string>

namespace teamdata {

// Opens path for reading bytes as they are (binary), not inherited by child processes and
// never waiting for a writer (a FIFO of that name opens at once). A file descriptor, or -1
// with errno set.
int open_for_reading(const std::string& path);

}  // namespace teamdata
