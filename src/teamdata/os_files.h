// The file operations of the team-file layer that differ between systems; the build takes
// posix_files.cpp or win_files.cpp. write_file_atomically (teamfile.h) lives there too.
#pragma once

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

// The two halves of write_file_atomically, for writes of several files that must all be
// ready before any replaces its target. write_temporary puts bytes in a new file beside
// name, flushed, with the mode name's file has (temporary: its name); replace_with_temporary
// keeps name as name.bak and renames temporary over it. Each returns "" or the reason, and
// leaves no temporary file behind on failure.
std::string write_temporary(const std::string& name, const std::vector<unsigned char>& bytes, std::string& temporary);
std::string replace_with_temporary(const std::string& name, const std::string& temporary);
void remove_temporary(const std::string& temporary);

}  // namespace teamdata
