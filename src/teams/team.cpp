#include "teams/team.h"

#include <cstring>

#include "teamdata/prices.h"
#include "teamdata/teamfile.h"

namespace teams {

namespace {

// No team file comes near this: the count byte names at most 255 records.
constexpr std::size_t max_file_size = std::size_t{64} << 20;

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
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

LoadedTeam load_team(const std::string& path) {
  LoadedTeam loaded;
  teamdata::FileBytes file = teamdata::read_team_file(path, max_file_size + 1);
  if (file.error != 0) {
    loaded.error = file.error == ENOENT ? "File not found" : std::strerror(file.error);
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

teamdata::club_info club_at(const Team& team, int k) {
  teamdata::club_info club{};
  teamdata::decode_club(team.bytes.data() + teamdata::club_offset(k), club);
  return club;
}

int team_points(const teamdata::club_info& club) {
  int16_t points = 0;
  for (const teamdata::speler_info& s : club.speler)
    for (int8_t skill : {s.passing, s.shooting, s.heading, s.tackling, s.control, s.speed, s.finishing})
      points = static_cast<int16_t>(points + skill);
  return points;
}

double team_price(const teamdata::club_info& club) {
  double thousands = 0.0;
  for (const teamdata::speler_info& s : club.speler) thousands += teamdata::price_thousands(s.waarde);
  return thousands / 1000;
}

}  // namespace teams
