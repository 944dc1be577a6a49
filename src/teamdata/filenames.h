// Team files are named as on DOS, where names carry no case: TEAM.013 on disk answers to
// team.013 in the menu.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii.h"
#include "teamdata/os_files.h"

namespace teamdata {

// Whether two names are equal when ASCII letters are taken without regard to case.
using common::equal_nocase;

// Where the file name in path begins: behind its last folder separator (os_files.h).
std::size_t file_name_start(std::string_view path);

// The name on disk, in the current directory, of the regular file that matches name
// (an exact match first, otherwise one that differs only in case); nullopt when there is
// none or it is a directory.
std::optional<std::string> find_file_nocase(std::string_view name);
// The same for many names in one directory (its path with the separator behind it, "" for
// the current one), which is read once for all the names not found as given. identities, when
// given, gets the identity of each entry found as given (identity_of_entry), nullopt for
// the others.
std::vector<std::optional<std::string>> find_files_nocase(const std::string& directory, const std::vector<std::string>& names,
                                                          std::vector<std::optional<FileIdentity>>* identities = nullptr);

// The identity of each entry of directory (its path with the separator behind it) named in
// names, as identity_of_entry gives it, the directory read once: a name it holds in no case
// is not looked up.
std::vector<std::optional<FileIdentity>> entry_identities(const std::string& directory, const std::vector<std::string>& names);

// The name a loaded file is saved under (land, at most 12 characters): the character
// behind the first '.' of the file name becomes 'x'; a file name with no '.' gets ".x", one
// ending in that '.' gets "x". team.000 -> team.x00, MYFILE.DAT -> MYFILE.xAT,
// MYTEAM -> MYTEAM.x, ../team.000 -> ../team.x00 (..\\team.000 -> ..\\team.x00 on Windows).
std::string save_name(std::string_view land);

// The absolute path of name, its directories resolved where they exist (the last part as
// given, so that a symbolic link is named, not what it points to).
std::string full_path(std::string_view name);

}  // namespace teamdata
