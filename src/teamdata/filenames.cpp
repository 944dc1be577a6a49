#include "teamdata/filenames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "common/utf8_path.h"
#include "teamdata/os_files.h"

namespace teamdata {

namespace {

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The names in directory (its path as given, "" for the current one) put into entries;
// false when it cannot be read.
bool read_entries(const std::string& directory, std::vector<std::string>& entries) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) entries.emplace_back(entry->d_name);
  closedir(dir);
  return true;
}

// The entries' names with their ASCII letters in lower case: a name is looked up in any case
// at once, however many entries there are.
std::unordered_set<std::string> lower_names(const std::vector<std::string>& entries) {
  std::unordered_set<std::string> names;
  for (const std::string& entry : entries) names.insert(common::ascii_lowered(entry));
  return names;
}

std::vector<std::string> entries_of(const std::string& directory) {
  std::vector<std::string> entries;
  read_entries(directory, entries);
  return entries;
}

// The entries of directory whose names equal base without regard to case and that are
// regular files, in byte order so that the choice among several is always the same.
std::vector<std::string> case_variants(const std::string& directory, std::string_view base,
                                       const std::vector<std::string>& entries) {
  std::vector<std::string> found;
  for (const std::string& entry_name : entries)
    if (equal_nocase(entry_name, base) && is_regular_file(directory + entry_name)) found.emplace_back(directory + entry_name);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::size_t file_name_start(std::string_view path) {
  const std::size_t separator = path.find_last_of(folder_separators());
  return separator == std::string_view::npos ? 0 : separator + 1;
}

std::optional<std::string> find_file_nocase(std::string_view name) {
  std::string exact(name);
  if (exact.empty()) return std::nullopt;
  if (is_regular_file_as_named(exact)) return exact;
  // Only the last part of a typed path is matched without case; the directories in front
  // of it are taken as given.
  std::string directory = exact.substr(0, file_name_start(exact));
  std::string_view base = name.substr(directory.size());
  if (base.empty()) return std::nullopt;
  std::vector<std::string> variants = case_variants(directory, base, entries_of(directory));
  if (variants.empty()) return std::nullopt;
  return variants.front();
}

std::vector<std::optional<std::string>> find_files_nocase(const std::string& directory, const std::vector<std::string>& names,
                                                          std::vector<std::optional<FileIdentity>>* identities) {
  std::vector<std::optional<std::string>> found(names.size());
  if (identities != nullptr) identities->assign(names.size(), std::nullopt);
  // The directory is read once: a name it holds in no case is not looked up, as most of
  // the names asked for are missing from most directories. When it cannot be read, each
  // name is looked up as given.
  std::vector<std::string> entries;
  const bool listed = read_entries(directory, entries);
  const std::unordered_set<std::string> held = lower_names(entries);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    if (listed && !held.contains(common::ascii_lowered(names[i]))) continue;
    const std::string exact = directory + names[i];
    if (const std::optional<FileIdentity> entry = regular_entry_as_named(exact)) {
      found[i] = exact;
      if (identities != nullptr) (*identities)[i] = entry;
      continue;
    }
    std::vector<std::string> variants = case_variants(directory, names[i], entries);
    if (!variants.empty()) found[i] = std::move(variants.front());
  }
  return found;
}

std::vector<std::optional<FileIdentity>> entry_identities(const std::string& directory, const std::vector<std::string>& names) {
  std::vector<std::optional<FileIdentity>> identities(names.size());
  std::vector<std::string> entries;
  const bool listed = read_entries(directory, entries);
  const std::unordered_set<std::string> held = lower_names(entries);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Where names carry no case, an entry answers to its name in any case.
    if (listed && !held.contains(common::ascii_lowered(names[i]))) continue;
    identities[i] = identity_of_entry(directory + names[i]);
  }
  return identities;
}

std::string save_name(std::string_view land) {
  std::string name(land.substr(0, 12));
  // A typed path keeps its directories: the rule applies to the file name, so the save
  // always lands next to the loaded file.
  const std::size_t base = file_name_start(name);
  const std::size_t dot = name.find('.', base);
  if (dot == std::string::npos) return name + ".x";
  if (dot + 1 == name.size()) return name + "x";
  name[dot + 1] = 'x';
  return name;
}

std::string full_path(std::string_view name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(common::path_of(name), error);
  if (error) return std::string(name);
  const std::filesystem::path directory = std::filesystem::weakly_canonical(path.parent_path(), error);
  if (error) return common::utf8_of(path.lexically_normal());
  return common::utf8_of(directory / path.filename());
}

}  // namespace teamdata
