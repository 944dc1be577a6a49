// A program of the team-file codec and nothing else: it links only when no part of the
// codec needs the platform layer (or any library of it). Each call pulls in one part.
#include <cstdio>
#include <vector>

#include "teamdata/country.h"
#include "teamdata/filenames.h"
#include "teamdata/history.h"
#include "teamdata/prices.h"
#include "teamdata/teamfile.h"

int main() {
  teamdata::Country country;
  teamdata::set_land(country, "team.000");
  std::vector<unsigned char> bytes(teamdata::club_offset(1));
  bytes[1] = 1;
  if (teamdata::load_country(country, bytes) != teamdata::LoadResult::ok) return 1;
  teamdata::price_step(country);
  teamdata::encode_club(country.club[0], bytes.data() + teamdata::club_offset(0));
  teamdata::History history;
  teamdata::record_change(history, {});
  if (teamdata::take_back(history) == nullptr) return 1;
  const teamdata::SavedFile saved = teamdata::saved_file(country, bytes);
  if (!saved.error.empty() || teamdata::save_name(country.land) != "team.x00") return 1;
  // Reached only when a file by this name stands: then the load, the save and the writing
  // are linked too.
  if (teamdata::find_file_nocase("no such team file")) {
    teamdata::PreparedSave save = teamdata::prepare_save(country, teamdata::read_team_file(country.land).bytes);
    std::puts(teamdata::write_save(country, save).c_str());
    std::puts(teamdata::full_path(save.target).c_str());
  }
  return teamdata::price_label(0).empty() ? 1 : 0;
}
