// Writing several team files as one: every file is written, or none is.
#pragma once

#include <string>
#include <vector>

namespace teamdata {

struct FileToWrite {
  std::string name;
  std::vector<unsigned char> bytes;
};

// Writes each file as write_file_atomically does (its old file kept as NAME.bak), with
// every new file complete on disk before the first is renamed over its name. When a file
// cannot be written, none is: the files already renamed get their old bytes back from
// their .bak (one that had none is removed). Returns "" or "NAME: reason" of the failure.
std::string write_files_atomically(const std::vector<FileToWrite>& files);

}  // namespace teamdata
