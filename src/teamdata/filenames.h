// Team files are named as on DOS, where names carry no case: TEAM.013 on disk answers to
// team.013 in the menu.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace teamdata {

// The name on disk, in the current directory, of the regular file that matches name
// (an exact match first, otherwise one that differs only in case); nullopt when there is
// none or it is a directory.
std::optional<std::string> find_file_nocase(std::string_view name);

}  // namespace teamdata
