// The leave-country screen: prices, the save question, and the save with its bar.
//
// A save reads the loaded file whole, builds the new file in memory and writes it all or
// nothing. When it fails the screen says why and asks the question again, so the user can
// fix the cause and answer y, or answer n.
#include "teamdata/leave.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "teamdata/filenames.h"
#include "teamdata/prices.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

constexpr const char* prices_text = "Player prices will be calculated automatically";
constexpr const char* cheat_text = "Cheatmode used... Prices will NOT be calculated automatically";

void draw_prices_line(const EditorState& state) {
  platform::setcolor(7);
  if (state.cheated == 0)
    platform::outtextxy(160, 200, prices_text);
  else
    platform::outtextxy(90, 200, cheat_text);
}

void draw_question() {
  platform::setcolor(4);
  platform::rectangle(195, 298, 490, 310);
  platform::setcolor(7);
  platform::outtextxy(200, 300, "Do you want to save the teams? (y/n)");
}

// Reads key bytes until one answers; the zero byte of an extended key is a byte like any
// other, so the scan code behind it is tested as a character too. True for yes.
bool ask_yes(EditorState& state) {
  for (;;) {
    state.toets = static_cast<uint8_t>(platform::getch());
    switch (state.toets) {
      case 'y':
      case 'Y':
        return true;
      case 'n':
      case 'N':
        return false;
      default:
        break;
    }
  }
}

void draw_result_line(const char* title, const std::string& detail) {
  platform::setcolor(7);
  platform::outtextxy(250, 415, title);
  platform::outtextxy(370, 415, detail);
}

// Replaces "File saved as:" and the name (drawn before the write) by the failure.
void replace_result_line(const std::string& reason) {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(250, 415, platform::screen_width - 1, 422);
  draw_result_line("Save failed:", reason);
}

void press_any_key() {
  platform::setcolor(7);
  platform::outtextxy(270, 440, "< Press any key >");
  platform::getch_or_click();
}

void draw_bar_frame() {
  platform::setcolor(9);
  platform::rectangle(287, 370, 387, 390);
}

// Reason a source read failed, in the user's words.
std::string source_failure(const FileBytes& source) {
  if (source.error == ENOENT) return "source file is gone";
  return std::strerror(source.error);
}

void set_land(EditorState& state, const std::string& name) {
  // land holds 12 characters; a longer save name (a 12-character name given ".x") is
  // still the file written and shown, but land then keeps the loaded name.
  if (name.size() >= sizeof state.land) return;
  std::memset(state.land, 0, sizeof state.land);
  std::memcpy(state.land, name.data(), name.size());
}

// Writes the save; true when the file stands on disk.
bool save_country(EditorState& state) {
  const FileBytes source = read_team_file(state.land);
  const std::string target = save_name(state.land);
  platform::setcolor(7);
  platform::outtextxy(307, 358, "Saving...");
  if (source.error != 0) {
    draw_result_line("Save failed:", source_failure(source));
    return false;
  }
  const SavedFile saved = saved_file(state, source.bytes);
  if (!saved.error.empty()) {
    draw_result_line("Save failed:", saved.error);
    return false;
  }
  draw_result_line("File saved as:", target);
  draw_bar_frame();
  platform::setfillstyle(platform::SOLID_FILL, 4);
  for (int k = 0; k < saved.records; ++k)
    platform::bar(288, 371, 288 + k * 100 / saved.records, 389);
  // On DOS names carry no case: an existing TEAM.X00 is the save of team.x00.
  const std::string on_disk = find_file_nocase(target).value_or(target);
  const std::string failure = write_file_atomically(on_disk, saved.bytes);
  if (!failure.empty()) {
    replace_result_line(failure);
    return false;
  }
  set_land(state, target);
  platform::bar(288, 371, 386, 389);
  draw_bar_frame();
  return true;
}

}  // namespace

void leave_country(EditorState& state) {
  platform::clearviewport();
  draw_prices_line(state);
  if (state.cheated == 0) price_step(state);
  for (;;) {
    draw_question();
    if (!ask_yes(state)) return;
    const bool saved = save_country(state);
    press_any_key();
    if (saved) return;
    // The prices were recomputed already; only the screen is shown again.
    platform::clearviewport();
    draw_prices_line(state);
  }
}

}  // namespace teamdata
