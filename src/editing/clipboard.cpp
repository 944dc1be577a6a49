// The clipboard on the team screen and on the club list.
#include "editing/clipboard.h"

#include <string>

#include "display/clublist.h"
#include "editing/grid.h"
#include "editing/redraw.h"
#include "editing/undo.h"
#include "teamdata/moves.h"

namespace editing {

namespace {

using teamdata::name_view;

void show_pasted(TeamSession& s, std::string_view pasted, std::string_view replaced) {
  show_note_line(s, "Pasted: " + pasted_over(pasted, replaced));
}

// Unlike paste_key, which key_pass wraps in recorded, this records its own change for undo. An
// empty list (-1) or a clipboard that holds a player leaves everything as it is.
void paste_club(TeamSession& s, int club) {
  if (club < 0 || s.clipboard.held != Held::club) return;
  teamdata::club_info& target = s.country.club[club];
  // Taken before move_club writes over the target: both the undo record and the note need the old
  // club.
  const teamdata::club_info before = target;
  teamdata::move_club(target, s.clipboard.copied_club);
  record_club_change(s, teamdata::ChangeKind::club_paste, static_cast<int16_t>(club), before);
  display::draw_club_list(s);
  show_pasted(s, name_view(s.clipboard.copied_club.naam), name_view(before.naam));
}

}  // namespace

void copy_key(TeamSession& state) {
  if (row_kind(state.cursor.y) != Row::player) return;
  // The clipboard holds one kind at a time, so after this a club copied earlier can no longer be
  // pasted.
  state.clipboard.held = Held::player;
  state.clipboard.copied_player = state.country.club[state.screen.clubteller].speler[state.cursor.y];
}

void paste_key(TeamSession& state) {
  if (row_kind(state.cursor.y) != Row::player || state.clipboard.held != Held::player) return;
  teamdata::speler_info& target = state.country.club[state.screen.clubteller].speler[state.cursor.y];
  // The name gets a string of its own, because move_player writes over the target before the note
  // is shown.
  const std::string replaced(name_view(target.naam));
  teamdata::move_player(target, state.clipboard.copied_player);
  redraw_after(state, Edit::player_row, {state.cursor.x, state.cursor.y});
  show_pasted(state, name_view(state.clipboard.copied_player.naam), replaced);
}

void club_list_input(TeamSession& state, uint8_t key, int club) {
  // Cleared before the key acts, so that the note a paste writes is left standing.
  clear_undo_note(state);
  switch (key) {
    case copy_code:
      if (club < 0) return;
      state.clipboard.held = Held::club;
      state.clipboard.copied_club = state.country.club[club];
      return;
    case paste_code: paste_club(state, club); return;
    case undo_code: undo_on_list(state); return;
    case redo_code: redo_on_list(state); return;
    default: return;
  }
}

}  // namespace editing
