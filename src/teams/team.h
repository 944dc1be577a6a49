// A team file as the command sees it: all its bytes, and every club record it holds.
#pragma once

#include <string>
#include <vector>

#include "teamdata/os_files.h"
#include "teamdata/records.h"

namespace teams {

struct Team {
  std::string path;                  // as given on the command line
  std::vector<unsigned char> bytes;  // the whole file
  int records = 0;                   // club records: 93 for the England file, else the count byte
  teamdata::FileIdentity identity;   // of the file read
};

// Reads the file with the editor's reader rules (its name found without regard to case):
// the England file holds 93 records (44 when it ends behind its first half), any other
// file the records its count byte names, all of them. Every byte is kept, also those
// behind the last record; a file larger than 64 MiB is refused. error is the editor's
// words for a file it cannot load, empty on success.
struct LoadedTeam {
  Team team;
  std::string error;
};
LoadedTeam load_team(const std::string& path);
// The same for the name as it is spelt ("File not found" though a file may stand under it
// in another case).
LoadedTeam load_team_as_named(const std::string& path);

// The file name without its directories.
std::string base_name(const std::string& path);

// Club record k decoded.
teamdata::club_info club_at(const Team& team, int k);

}  // namespace teams
