// The editor's one road: start-up, then country after country (menu, load, club list with
// its team screens, leaving the country), until Escape in the menu ends the program.
#include "shell/flow.h"

#include <string>
#include <vector>

#include "display/clublist.h"
#include "display/teamscreen.h"
#include "display/textsheet.h"
#include "editing/clipboard.h"
#include "editing/keypass.h"
#include "loadsave/leave.h"
#include "loadsave/load_bar.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "shell/editor_state.h"
#include "shell/intro.h"
#include "shell/menu.h"
#include "teamdata/teamfile.h"

namespace shell {

namespace keys = platform::keys;

namespace {

void start_up(EditorState& state) {
  copy_menu_labels(state);
  grafisch();
  intro();
}

// Every country starts on the menu's first entry, with no swap pending, no cheat used and
// nothing to undo.
void reset_country_pass(EditorState& state) {
  state.toets = 0;
  teamdata::set_land(state.country, "team.000");
  state.box.x = 0;
  state.box.y = 0;
  state.y2 = 0;
  state.country.cheated = 0;
  state.country.priced = 0;
  state.swap.algedrukt = 0;
  state.swap.clubwissel = 0;
  if (state.undo.history) *state.undo.history = {};
}

enum class Choice { loaded, try_again, quit };

// The menu and the load, from the bytes the menu read. A file that cannot be loaded is
// reported in the menu's box, and the menu comes back with its cursor where it was.
Choice choose_country(EditorState& state, teamdata::FileBytes& file) {
  if (!country_menu(state, file)) return Choice::quit;
  state.country.premier = 1;
  if (teamdata::is_england_file(state.country.land)) state.country.premier = england_choice();
  if (loadsave::load_with_bar(state.country, file.bytes) == teamdata::LoadResult::ok) return Choice::loaded;
  file_box("File too short:", teamdata::name_view(state.country.land));
  return Choice::try_again;
}

// The text sheet leaves graphics mode; the team screen comes back fully redrawn.
void show_text_sheet(EditorState& state) {
  display::text_sheet(state);
  grafisch();
  display::redraw_after_sheet(state);
}

void team_screen(EditorState& state) {
  state.toets = 0;
  display::team_screen_entry(state);
  while (state.toets != keys::escape) {
    display::draw_cycle(state);
    if (editing::key_pass(state)) show_text_sheet(state);
  }
  state.toets = 0;
}

// The club list and the team screens opened from it, until Escape in the list.
void visit_country(EditorState& state) {
  while (state.toets != keys::escape) {
    state.box.x = 0;
    state.box.y = 0;
    state.toets = 0;
    const auto on_input = [](void* context, uint8_t key, int club) {
      editing::club_list_input(*static_cast<EditorState*>(context), key, club);
    };
    display::club_list(state, {on_input, &state});
    if (state.toets == keys::enter) team_screen(state);
  }
}

// While a country is open the platform can ask what its save would write now (a browser
// keeps that against a tab that goes away); the offer ends with the pass, however it ends.
class PendingSaveOffer {
 public:
  PendingSaveOffer(const teamdata::Country& country, const std::vector<unsigned char>& loaded)
      : country_(country), loaded_(loaded) {
    platform::set_pending_save({make, this});
  }
  ~PendingSaveOffer() { platform::set_pending_save({}); }
  PendingSaveOffer(const PendingSaveOffer&) = delete;
  PendingSaveOffer& operator=(const PendingSaveOffer&) = delete;

 private:
  static platform::PendingSave make(const void* context) {
    const auto& offer = *static_cast<const PendingSaveOffer*>(context);
    loadsave::SaveNow save = loadsave::save_now(offer.country_, offer.loaded_);
    return {std::string(teamdata::name_view(offer.country_.land)), offer.loaded_, save.name, std::move(save.bytes)};
  }
  const teamdata::Country& country_;
  const std::vector<unsigned char>& loaded_;
};

// Close requests (the window closed, SIGINT, SIGTERM) are answered here and in run_editor:
// - with no country open (intro, menu, England choice, a file box) the program ends as
//   Escape in the menu ends it;
// - with a country open (club list, team screen, name typing, text sheet) the leave-country
//   screen comes first, prices and the save question included, and the program ends after
//   the answer, so no edit is lost without being asked;
// - a close while the leave-country screen stands ends the program without saving;
// - Escape after a failed save goes back to the club list, the close forgotten.
//
// One country pass; false when the program is to end. The pass holds the loaded file's
// bytes, of which a save is built.
bool country_pass(EditorState& state) {
  reset_country_pass(state);
  teamdata::FileBytes file;
  Choice choice = Choice::try_again;
  while (choice == Choice::try_again) choice = choose_country(state, file);
  if (choice == Choice::quit) return false;
  // From the load until the save question is answered, closing would lose the edits.
  platform::set_work_at_stake(true);
  const PendingSaveOffer offer(state.country, file.bytes);
  for (;;) {
    bool closing = false;
    try {
      visit_country(state);
    } catch (const platform::CloseRequest&) {
      closing = true;
    }
    // A close on the text sheet finds the screen in text mode.
    if (closing && !platform::in_graphics_mode()) grafisch();
    const bool left = loadsave::leave_country(state.country, file.bytes);
    state.toets = 0;
    // Back from a failed save, the club list comes again with every edit kept.
    if (left) {
      platform::set_work_at_stake(false);
      return !closing;
    }
  }
}

void farewell() {
  platform::closegraph();
  platform::clrscr();
  platform::console_print("  Pitchora Team Editor v2.2 (1997) by Bas Hoekschop and Tom Strafschop\n");
  platform::console_print("     E-mail: bas@example.org, tom@example.org\n");
  platform::console_print("         Get the latest version at http://www.example.org/pitchora/\n");
  platform::console_print("\n");
}

}  // namespace

int run_editor() {
  EditorState state;
  teamdata::History history;
  state.undo.history = &history;
  try {
    start_up(state);
    while (country_pass(state)) {
    }
  } catch (const platform::CloseRequest&) {
    // No country open, or the leave-country screen closed: nothing more to ask.
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
  farewell();
  return 0;
}

}  // namespace shell
