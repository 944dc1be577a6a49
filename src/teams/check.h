// check: whether a loaded team file holds only what the editor itself would write.
#pragma once

#include <string>
#include <vector>

#include "teams/team.h"

namespace teams {

// One line a problem, each without the file's name in front:
//   club 3 "NAME" player 7 "NAME": passing 63 is out of range (0..15)
//   club 3 "NAME" player 7 "": name is empty
//   trailing data: 684 bytes, one more record than the count
// A value outside the values the editor keeps, an empty name or one without its zero byte,
// and bytes behind the last record (the editor's save drops them). Empty for a good file.
std::vector<std::string> check_problems(const Team& team);

}  // namespace teams
