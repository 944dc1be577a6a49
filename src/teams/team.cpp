/*
 * Loads a team file and settles how many club records can be read from it. Both loaders differ
 * only in how the name is looked up; loaded_from then checks the read error, the size and the
 * record count, in that order. Their read limit is one byte above max_file_size, so that an
 * oversized file shows as such.
 */
#include "teams/team.h"

#include <cerrno>

#include "teamdata/filenames.h"
#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"

namespace teams {

namespace {

// No team file comes near this: the count byte names at most 255 records.
constexpr std::size_t max_file_size = std::size_t{64} << 20;

// Gives -1 when the bytes end before the records do. The England file's count byte is not
// consulted: one with 60 whole records counts as 44.
int records_held(const std::string& name, const std::vector<unsigned char>& bytes) {
  if (bytes.size() < teamdata::header_size) return -1;
  if (teamdata::is_england_file(name.c_str())) {
    if (bytes.size() >= teamdata::club_offset(teamdata::england_records)) return teamdata::england_records;
    if (bytes.size() >= teamdata::club_offset(teamdata::england_first_half)) return teamdata::england_first_half;
    return -1;
  }
  return bytes.size() >= teamdata::club_offset(bytes[1]) ? bytes[1] : -1;
}

}  // namespace

std::string base_name(const std::string& path) {
  return path.substr(teamdata::file_name_start(path));
}

namespace {

LoadedTeam loaded_from(const std::string& path, teamdata::FileBytes file) {
  LoadedTeam loaded;
  if (file.error != 0) {
    loaded.error = file.error == ENOENT ? "File not found" : teamdata::error_text(file.error);
    return loaded;
  }
  if (file.bytes.size() > max_file_size) {
    loaded.error = "larger than 64 MiB";
    return loaded;
  }
  const int records = records_held(base_name(path), file.bytes);
  if (records < 0) {
    loaded.error = "File too short";
    return loaded;
  }
  loaded.team = {path, std::move(file.bytes), records, file.identity};
  return loaded;
}

}  // namespace

LoadedTeam load_team(const std::string& path) { return loaded_from(path, teamdata::read_team_file(path, max_file_size + 1)); }

LoadedTeam load_team_as_named(const std::string& path) {
  return loaded_from(path, teamdata::read_team_file_as_named(path, max_file_size + 1));
}

// k must be below team.records, the range that records_held found to lie within the bytes.
teamdata::club_info club_at(const Team& team, int k) {
  teamdata::club_info club{};
  teamdata::decode_club(team.bytes.data() + teamdata::club_offset(k), club);
  return club;
}

}  // namespace teams
