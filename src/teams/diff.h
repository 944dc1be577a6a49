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
// Two codes of one label are told apart by their codes: formation 5-3-2 (3) -> 5-3-2 (9).
// With fields_only, the bytes the records do not hold are left out.
std::vector<std::string> differences(const Team& a, const Team& b);
// How a line names a club (slot -1) or a player: club 3 "KS VELAJ" player 5 "DORANI".
std::string record_place(int k, const teamdata::club_info& club, int slot);
std::vector<std::string> differences(const Team& a, const Team& b, bool fields_only);

}  // namespace teams
