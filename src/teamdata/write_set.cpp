// The write of several files: first every temporary file, then every rename; a rename that
// fails takes back the renames before it.
#include "teamdata/write_set.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>

#include "common/utf8_path.h"
#include "teamdata/filenames.h"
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
    const std::filesystem::path name = common::path_of(written.file->name);
    if (written.had_file)
      std::filesystem::rename(common::path_of(written.file->name + ".bak"), name, ignored);
    else
      std::filesystem::remove(name, ignored);
  }
}

// A directory the files are written in: what it resolves to (when it can be told) and a
// file name in it.
struct Directory {
  std::optional<FileIdentity> identity;
  std::string spelling;
  const std::string* name;
};

auto order_of(const Directory& directory) {
  const FileIdentity identity = directory.identity.value_or(FileIdentity{});
  return std::make_tuple(directory.identity.has_value(), identity.device, identity.file,
                         directory.identity ? std::string() : directory.spelling);
}

// The turn of every directory the files are in: each directory once, however its names
// spell it, and in one order (by identity), so that two writers of sets that share
// directories cannot each hold one the other waits for.
std::vector<std::unique_ptr<DirectoryTurn>> take_turns(const std::vector<FileToWrite>& files) {
  std::vector<Directory> directories;
  for (const FileToWrite& file : files) {
    std::string spelling = file.name.substr(0, file_name_start(file.name));
    // Files of one directory mostly follow one another, as its names spell it.
    if (!directories.empty() && directories.back().spelling == spelling) continue;
    const std::optional<FileIdentity> identity = identity_of_entry(spelling.empty() ? "." : spelling);
    directories.push_back({identity, std::move(spelling), &file.name});
  }
  std::sort(directories.begin(), directories.end(),
            [](const Directory& a, const Directory& b) { return order_of(a) < order_of(b); });
  directories.erase(std::unique(directories.begin(), directories.end(),
                                [](const Directory& a, const Directory& b) { return order_of(a) == order_of(b); }),
                    directories.end());
  std::vector<std::unique_ptr<DirectoryTurn>> turns;
  for (const Directory& directory : directories) turns.push_back(std::make_unique<DirectoryTurn>(*directory.name));
  return turns;
}

}  // namespace

std::string write_files_atomically(const std::vector<FileToWrite>& files) {
  const std::vector<std::unique_ptr<DirectoryTurn>> turns = take_turns(files);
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
    bool had_file = false;
    const std::string error = replace_with_temporary(files[i].name, temporaries[i], system_files(), Sweep::later, &had_file);
    if (!error.empty()) {
      for (std::size_t j = i + 1; j < files.size(); ++j) remove_temporary(temporaries[j]);
      take_back(done);
      return files[i].name + ": " + error;
    }
    done.push_back({&files[i], had_file});
  }
  // The renames made durable and the temporaries of killed writers removed: once a
  // directory, as its names are spelt, and before the write is told done.
  std::vector<std::string_view> swept;
  for (const FileToWrite& file : files) {
    const std::string_view directory = std::string_view(file.name).substr(0, file_name_start(file.name));
    if (std::find(swept.begin(), swept.end(), directory) != swept.end()) continue;
    swept.push_back(directory);
    system_files().flush(file.name);
    system_files().remove_stale_temporaries(file.name);
  }
  return "";
}

}  // namespace teamdata
