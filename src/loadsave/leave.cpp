// The leave-country screen: prices, the save question, and the save with its bar.
//
// A save is built in memory from the bytes read at load, so what became of the loaded file
// since does not matter (the screen says so when it changed), and written all or nothing.
// When it fails the screen says why and where, and asks the question again, so the user can
// fix the cause and answer y, answer n, or go back to the club list with Escape.
#include "loadsave/leave.h"

#include <string>

#include "loadsave/save_screen.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "teamdata/filenames.h"
#include "teamdata/prices.h"
#include "teamdata/teamfile.h"

namespace loadsave {

using teamdata::Country;

namespace {

constexpr const char* prices_text = "Player prices will be calculated automatically";
constexpr const char* cheat_text = "Cheatmode used... Prices will NOT be calculated automatically";

void draw_prices_line(const Country& country) {
  platform::setcolor(7);
  if (country.cheated == 0)
    platform::outtextxy(160, 200, prices_text);
  else
    platform::outtextxy(90, 200, cheat_text);
}

void draw_question(bool after_failure) {
  platform::setcolor(4);
  platform::rectangle(195, 298, 490, 310);
  platform::setcolor(7);
  platform::outtextxy(200, 300, "Do you want to save the teams? (y/n)");
  if (after_failure) platform::outtextxy(226, 320, "Escape: back to the club list");
}

enum class Answer { yes, no, back };

// Reads key bytes until one answers; the zero byte of an extended key is a byte like any
// other, so the scan code behind it is tested as a character too. Escape answers only
// after a failed save.
Answer ask(bool after_failure) {
  for (;;) {
    switch (static_cast<uint8_t>(platform::getch())) {
      case 'y':
      case 'Y':
        return Answer::yes;
      case 'n':
      case 'N':
        return Answer::no;
      case platform::keys::escape:
        if (after_failure) return Answer::back;
        break;
      default:
        break;
    }
  }
}

void draw_text(const ScreenText& line) { platform::outtextxy(line.x, line.y, line.text); }

void draw_result_line(const char* title, const std::string& detail) {
  platform::setcolor(7);
  platform::outtextxy(250, 415, title);
  platform::outtextxy(370, 415, detail);
}

void press_any_key(const ScreenText& hint) {
  platform::setcolor(7);
  draw_text(hint);
  platform::getch_or_click();
}

// The failure, the full path of the file the save tried, and the key hint; false.
bool failed(const std::string& reason, const std::string& target) {
  std::vector<ScreenText> lines = failure_lines(reason, teamdata::full_path(target));
  const ScreenText hint = lines.back();
  lines.pop_back();
  platform::setcolor(7);
  for (const ScreenText& line : lines) draw_text(line);
  press_any_key(hint);
  return false;
}

// Takes back "File saved as:" and the name, drawn before the write.
void erase_result_line() {
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(250, 415, platform::screen_width - 1, 422);
}

void draw_bar_frame() {
  platform::setcolor(9);
  platform::rectangle(287, 370, 387, 390);
}

// Writes the save, shows how it went and waits for a key; true when the file stands on disk.
bool save_country(Country& country, const std::vector<unsigned char>& loaded) {
  platform::setcolor(7);
  platform::outtextxy(307, 358, "Saving...");
  const teamdata::PreparedSave save = teamdata::prepare_save(country, loaded);
  const teamdata::SavedFile& saved = save.file;
  if (!saved.error.empty()) return failed(saved.error, save.target);
  const ScreenText changed_line = changed_on_disk_line(teamdata::name_view(country.land));

  draw_result_line("File saved as:", save.target);
  draw_bar_frame();
  platform::setfillstyle(platform::SOLID_FILL, 4);
  for (int k = 0; k < saved.records; ++k)
    platform::bar(288, 371, 288 + k * 100 / saved.records, 389);
  const std::string failure = teamdata::write_save(country, save);
  if (!failure.empty()) {
    erase_result_line();
    return failed(failure, save.target);
  }
  platform::bar(288, 371, 386, 389);
  draw_bar_frame();
  platform::setcolor(7);
  if (save.source_changed) draw_text(changed_line);
  press_any_key({270, 440, "< Press any key >"});
  return true;
}

}  // namespace

bool leave_country(Country& country, const std::vector<unsigned char>& loaded) {
  platform::clearviewport();
  draw_prices_line(country);
  // Going back to the club list after a failed save keeps the prices computed here.
  if (country.cheated == 0 && country.priced == 0) {
    teamdata::price_step(country);
    country.priced = 1;
  }
  bool after_failure = false;
  for (;;) {
    draw_question(after_failure);
    const Answer answer = ask(after_failure);
    if (answer != Answer::yes) return answer == Answer::no;
    if (save_country(country, loaded)) return true;
    after_failure = true;
    // The prices were recomputed already; only the screen is shown again.
    platform::clearviewport();
    draw_prices_line(country);
  }
}

SaveNow save_now(const Country& country, const std::vector<unsigned char>& loaded) {
  Country copy = country;
  if (copy.cheated == 0 && copy.priced == 0) teamdata::price_step(copy);
  teamdata::PreparedSave save = teamdata::prepare_save(copy, loaded);
  if (!save.file.error.empty()) return {save.target, {}};
  return {save.target, std::move(save.file.bytes)};
}

}  // namespace loadsave
