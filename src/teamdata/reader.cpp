// Loading a country: the team file is read whole, checked for length, then its club
// records are decoded into the state behind a progress bar.
#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/graphics.h"
#include "teamdata/filenames.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// Which records a load takes: count records from first.
struct LoadPlan {
  int first = 0;
  int count = 0;
  std::size_t needed = 0;  // bytes the file must have
};

// The England file ignores its count byte: its first half is 44 records from the start,
// its second half the 49 behind them. Any other file holds the records its count byte
// names, of which the first 51 fit the state; the rest stay in the file for the save.
LoadPlan plan_load(const EditorState& state, unsigned char count_byte) {
  if (is_england_file(state.land)) {
    if (state.premier == 0) return {england_first_half, england_second_half, club_offset(england_records)};
    return {0, england_first_half, club_offset(england_first_half)};
  }
  return {0, count_byte < max_clubs ? count_byte : max_clubs, club_offset(count_byte)};
}

void draw_progress_frame() {
  platform::setcolor(7);
  platform::outtextxy(515, 300, "Loading...");
  platform::setcolor(9);
  platform::rectangle(500, 310, 599, 330);
  platform::setfillstyle(platform::SOLID_FILL, 4);
}

}  // namespace

bool is_england_file(const char* land) {
  // Index 7 is only looked at when the name reaches it.
  for (int i = 0; i < 7; ++i)
    if (land[i] == '\0') return false;
  return land[6] == '0' && land[7] == '8';
}

FileBytes read_team_file(std::string_view name) {
  FileBytes result;
  std::optional<std::string> path = find_file_nocase(name);
  if (!path) {
    result.error = ENOENT;
    return result;
  }
  std::FILE* file = std::fopen(path->c_str(), "rb");
  if (file == nullptr) {
    result.error = errno;
    return result;
  }
  result.bytes.resize(max_team_file_size);
  result.bytes.resize(std::fread(result.bytes.data(), 1, result.bytes.size(), file));
  if (std::ferror(file)) {
    result.error = errno != 0 ? errno : EIO;
    result.bytes.clear();
  }
  std::fclose(file);
  return result;
}

LoadResult load_country(EditorState& state) {
  FileBytes file = read_team_file(state.land);
  if (file.error != 0) return LoadResult::not_found;
  if (file.bytes.size() < header_size) return LoadResult::too_short;
  const LoadPlan plan = plan_load(state, file.bytes[1]);
  if (file.bytes.size() < plan.needed) return LoadResult::too_short;

  if (!is_england_file(state.land)) state.premier = 1;
  state.aantalclubs = static_cast<uint8_t>(plan.count);
  draw_progress_frame();
  for (int k = 0; k < plan.count; ++k) {
    // The bar is drawn before the club is read, so it never reaches the frame's right end.
    platform::bar(501, 311, 501 + k * 100 / plan.count, 329);
    decode_club(file.bytes.data() + club_offset(plan.first + k), state.club[k]);
  }
  return LoadResult::ok;
}

}  // namespace teamdata
