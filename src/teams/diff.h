// The differences between two team files, one line a differing field in the export's words.
#pragma once

#include <string>
#include <vector>

#include "teams/team.h"

namespace teams {

// Lines such as
//   club 3 "KS VELAJ" player 5 "DORANI": passing 7 -> 12
//   club 3 "KS VELAJ": formation 4-4-2 -> 5-3-2
//   club 3 "KS VELAJ" player 5 "DORANI": bytes behind the name's zero byte differ (offset 2345)
//   byte 7 (not used by the records): 0x11 -> 0x12
// and, first, a line for a different length or club count. Empty when the files are equal.
std::vector<std::string> differences(const Team& a, const Team& b);

}  // namespace teams
