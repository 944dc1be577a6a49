#include "loadsave/load_bar.h"

#include "platform/graphics.h"

namespace loadsave {

namespace {

// Bar k stands for the clubs before club k, so the last one never reaches the frame's
// right end.
void draw_progress(int clubs) {
  platform::setcolor(7);
  platform::outtextxy(515, 300, "Loading...");
  platform::setcolor(9);
  platform::rectangle(500, 310, 599, 330);
  platform::setfillstyle(platform::SOLID_FILL, 4);
  for (int k = 0; k < clubs; ++k) platform::bar(501, 311, 501 + k * 100 / clubs, 329);
}

teamdata::LoadResult shown(teamdata::LoadResult result, const teamdata::Country& country) {
  if (result == teamdata::LoadResult::ok) draw_progress(country.aantalclubs);
  return result;
}

}  // namespace

teamdata::LoadResult load_with_bar(teamdata::Country& country, const std::vector<unsigned char>& bytes) {
  return shown(teamdata::load_country(country, bytes), country);
}

teamdata::LoadResult load_with_bar(teamdata::Country& country) {
  return shown(teamdata::load_country(country), country);
}

}  // namespace loadsave
