// The write of several files: first every temporary file, then every rename; a rename that
// fails takes back the renames before it.
#include "teamdata/write_set.h"

#include <filesystem>
#include <system_error>

#include "teamdata/os_files.h"

namespace teamdata {

namespace {

// What stood under a name before the write: taken back from name.bak, or removed.
struct Done {
  const FileToWrite* file;
  bool had_file;
};

void take_back(const std::vector<Done>& done) {
  std::error_code ignored;
  for (const Done& written : done) {
    if (written.had_file)
      std::filesystem::rename(written.file->name + ".bak", written.file->name, ignored);
    else
      std::filesystem::remove(written.file->name, ignored);
  }
}

}  // namespace

std::string write_files_atomically(const std::vector<FileToWrite>& files) {
  std::vector<std::string> temporaries;
  for (const FileToWrite& file : files) {
    std::string temporary;
    const std::string error = write_temporary(file.name, file.bytes, temporary);
    if (!error.empty()) {
      for (const std::string& made : temporaries) remove_temporary(made);
      return file.name + ": " + error;
    }
    temporaries.push_back(temporary);
  }
  std::vector<Done> done;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code ignored;
    const bool had_file = std::filesystem::exists(std::filesystem::symlink_status(files[i].name, ignored));
    const std::string error = replace_with_temporary(files[i].name, temporaries[i]);
    if (!error.empty()) {
      for (std::size_t j = i + 1; j < files.size(); ++j) remove_temporary(temporaries[j]);
      take_back(done);
      return files[i].name + ": " + error;
    }
    done.push_back({&files[i], had_file});
  }
  return "";
}

}  // namespace teamdata
