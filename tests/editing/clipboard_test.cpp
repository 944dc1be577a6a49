// Copy and paste of players on the team screen and of clubs on the club list, with undo.
#include "editing/clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/clublist.h"
#include "editing/undo.h"
#include "editing_fixture.h"
#include "teamdata/history.h"

namespace editing_test {
namespace {

using Trace = std::vector<std::string>;

// Cursor on (x, row) of club `clubteller`, then the keys.
Trace keys_at(EditorState& s, int clubteller, int x, int row, const char* keys) {
  // The cursor is placed by assignment, not by arrow keys, so the first key acts on the wanted
  // field at once. The clipboard and the undo history belong to s and live on from one call to the
  // next.
  s.screen.clubteller = static_cast<int16_t>(clubteller);
  s.cursor.x = static_cast<int16_t>(x);
  s.cursor.y = static_cast<int16_t>(row);
  return run_passes(s, keys);
}

TEST(Clipboard, APlayerPastedOverAnotherOfAnotherClubIsOneChangeForUndoAndRedo) {
  // The session holds only a pointer to the history, so the history is declared first and outlives
  // it. Copies of the state, such as `before`, point to the same history.
  teamdata::History history;
  EditorState s = with_history(history, make_state());
  const EditorState before = s;
  keys_at(s, 0, 3, 2, "<Ctrl+C>");
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0])) << "a copy changes nothing";
  EXPECT_TRUE(history.done.empty());

  // All three switches start at 0, so the sum of 3 below shows that the paste itself asked for
  // every kind of redraw, although the cursor stands in the name column.
  s.screen.verandering = s.screen.getalver = s.screen.natver = 0;
  const Trace paste = keys_at(s, 1, -5, 9, "<Ctrl+V>");
  // Copied in column 3 and pasted in column -5: the column plays no part, the whole player moves.
  // The expected record is A02 with the shirt number of row 9.
  const speler_info pasted = moved(before.country.club[0].speler[2], before.country.club[1].speler[9]);
  EXPECT_TRUE(same_player(s.country.club[1].speler[9], pasted));
  EXPECT_EQ(s.country.club[1].speler[9].rugnummer, 10) << "the shirt number stays with the row";
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0])) << "the copied player stays where he is";
  // Row 9 begins at y = 77 + 20 * 9 = 257. The bar spans the width of the screen, not just the
  // field under the cursor, because every column of the row changes.
  EXPECT_TRUE(contains(paste, "bar 0 257 679 269 0")) << "the row is cleared, as a swap clears it";
  EXPECT_EQ(s.screen.verandering + s.screen.getalver + s.screen.natver, 3);
  // The note names the player who was overwritten, although by now his row holds the copied name.
  EXPECT_TRUE(contains(paste, text_line(0, 471, 7, "Pasted: PLAYER A02 over PLAYER B09")));
  EXPECT_EQ(s.cursor.x, -5) << "the cursor stays on its field";
  ASSERT_EQ(history.done.size(), 1u);

  // Undo is pressed on row 0, so the cursor row of 9 checked below shows that it goes to the row
  // it changed.
  const Trace undo = keys_at(s, 1, 0, 0, "<Ctrl+Z>");
  EXPECT_TRUE(same_bytes(s.country.club[1], before.country.club[1]));
  EXPECT_EQ(s.cursor.y, 9);
  EXPECT_TRUE(contains(undo, "bar 0 257 679 269 0"));
  EXPECT_TRUE(contains(undo, text_line(0, 471, 7, "Undone: paste of PLAYER A02 over PLAYER B09")));
  const Trace redo = run_passes(s, "<Ctrl+Y>");
  EXPECT_TRUE(same_player(s.country.club[1].speler[9], pasted));
  EXPECT_TRUE(contains(redo, text_line(0, 471, 7, "Redone: paste of PLAYER A02 over PLAYER B09")));
}

// The clipboard holds the player as he was copied; the copy stays for paste after paste.
TEST(Clipboard, APasteGivesThePlayerAsHeWasCopiedAndCanBeRepeated) {
  teamdata::History history;
  EditorState s = with_history(history, make_state());
  const EditorState before = s;
  // The copy is taken while passing is 4; the two steps then raise the record to 6 and must leave
  // the clipboard alone.
  keys_at(s, 0, 0, 4, "<Ctrl+C> + +");
  // If the steps had changed nothing, the first paste below would prove nothing, so the test stops
  // here.
  ASSERT_NE(s.country.club[0].speler[4].passing, before.country.club[0].speler[4].passing);
  keys_at(s, 0, 0, 4, "<Ctrl+V> <Down> <Ctrl+V>");
  EXPECT_TRUE(same_player(s.country.club[0].speler[4], before.country.club[0].speler[4])) << "the edits are undone";
  EXPECT_TRUE(same_player(s.country.club[0].speler[5],
                          moved(before.country.club[0].speler[4], before.country.club[0].speler[5])));
  // Two value steps and two pastes, each a change of its own; the copy and the cursor move record
  // nothing.
  EXPECT_EQ(history.done.size(), 4u);
}

// Copied and pasted at once: nothing changes and nothing is recorded, but the paste shows.
TEST(Clipboard, APasteOfAPlayerOverHimselfChangesNothing) {
  teamdata::History history;
  EditorState s = with_history(history, make_state());
  const EditorState before = s;
  const Trace trace = keys_at(s, 0, 1, 6, "<Ctrl+C> <Ctrl+V>");
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
  // A recorded paste without effect would cost an undo key press that takes nothing back.
  EXPECT_TRUE(history.done.empty());
  EXPECT_TRUE(contains(trace, text_line(0, 471, 7, "Pasted: PLAYER A06 over PLAYER A06")));
}

// A key that does nothing acts as any other key: the trace of an unused key byte.
TEST(Clipboard, KeysWithNothingToCopyOrPasteActAsAnyOtherKey) {
  const struct {
    const char* name;
    const char* before;  // keys that fill the clipboard, on player 3
    int x, y;            // where the key is pressed
    const char* key;
  } cases[] = {
      {"paste with an empty clipboard", "", 0, 5, "<Ctrl+V>"},
      {"paste of a player on the club name", "<Ctrl+C>", 0, -3, "<Ctrl+V>"},
      {"paste of a player on the formation", "<Ctrl+C>", 0, -1, "<Ctrl+V>"},
      {"paste of a player on a kit row", "<Ctrl+C>", -3, 17, "<Ctrl+V>"},
      {"copy on the coach", "", 0, -2, "<Ctrl+C>"},
      {"copy on a kit row", "", -2, 20, "<Ctrl+C>"},
  };
  for (const auto& c : cases) {
    teamdata::History history;
    EditorState s = with_history(history, make_state());
    keys_at(s, 0, 0, 3, c.before);
    // Taken after the clipboard is filled, so the checks below show that the key under test
    // neither empties nor replaces what is held.
    const EditorState before = s;
    // The second state starts equal to the first, clipboard included, so the two traces differ
    // only if the key does something of its own. Both share one history, which must stay empty
    // through both runs.
    EditorState other = s;
    const Trace expected = keys_at(other, 0, c.x, c.y, "<0x01>");
    EXPECT_EQ(keys_at(s, 0, c.x, c.y, c.key), expected) << c.name;
    EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0])) << c.name;
    EXPECT_EQ(s.clipboard.held, before.clipboard.held) << c.name;
    EXPECT_TRUE(history.done.empty()) << c.name;
  }
}

// ---- the club list --------------------------------------------------------------------

Trace list_input(EditorState& s, uint8_t key, int club) {
  // One key goes straight to the list's handler, without a key script; `club` is the club under
  // the list's cursor, or -1 when the list is empty. The trace holds the lines of this call alone,
  // so an empty result means that the key drew nothing.
  start_screen();
  editing::club_list_input(s, key, club);
  return test_support::trace_lines();
}

TEST(Clipboard, AClubPastedOnTheListKeepsItsDivisionAndIsOneChangeForUndo) {
  teamdata::History history;
  EditorState s = with_history(history, make_state());
  // The fixture puts both clubs in division 1. Only with different divisions can the test tell a
  // kept division from a copied one.
  s.country.club[1].divisie = 3;
  const EditorState before = s;
  list_input(s, editing::copy_code, 0);
  const Trace paste = list_input(s, editing::paste_code, 1);

  club_info expected = before.country.club[0];
  expected.divisie = 3;
  // A club paste treats shirt numbers as a player paste does: each stays with its row in the club
  // pasted over.
  for (int p = 0; p < teamdata::players_per_club; ++p) {
    expected.speler[p].rugnummer = before.country.club[1].speler[p].rugnummer;
  }
  EXPECT_TRUE(same_bytes(s.country.club[1], expected));
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
  ASSERT_FALSE(paste.empty());
  EXPECT_EQ(paste.front(), "clear") << "the list is drawn again";
  EXPECT_TRUE(contains(paste, text_line(4, 12, 7, "CLUB A"))) << "club 1 shows its new name";
  // The note has to be drawn after the list, since the clear that starts the redraw would wipe it.
  EXPECT_EQ(paste.back(), text_line(0, 471, 7, "Pasted: CLUB A over CLUB B"));
  ASSERT_EQ(history.done.size(), 1u);

  // Undo and redo are pressed on club 0 while the change lies in club 1: they follow the recorded
  // change, not the list's cursor.
  const Trace undo = list_input(s, editing::undo_code, 0);
  EXPECT_TRUE(same_bytes(s.country.club[1], before.country.club[1]));
  EXPECT_EQ(undo.front(), "bar 0 470 367 479 0") << "the note of the paste goes first";
  EXPECT_TRUE(contains(undo, "clear"));
  EXPECT_EQ(undo.back(), text_line(0, 471, 7, "Undone: paste of CLUB A over CLUB B"));
  const Trace redo = list_input(s, editing::redo_code, 0);
  EXPECT_TRUE(same_bytes(s.country.club[1], expected));
  EXPECT_EQ(redo.back(), text_line(0, 471, 7, "Redone: paste of CLUB A over CLUB B"));
}

TEST(Clipboard, OnTheListOnlyAClubPastesAndOnlyOverAClub) {
  const struct {
    const char* name;
    const char* team_keys;  // on the team screen first
    uint8_t key;
    int club;
  } cases[] = {
      {"paste with an empty clipboard", "", editing::paste_code, 1},
      {"paste of a player", "<Ctrl+C>", editing::paste_code, 1},
      {"copy on an empty list", "", editing::copy_code, -1},
      {"nothing to undo", "", editing::undo_code, 0},
  };
  for (const auto& c : cases) {
    teamdata::History history;
    EditorState s = with_history(history, make_state(0, 2));
    run_passes(s, c.team_keys);
    const EditorState before = s;
    // On the team screen a key without effect still clears and redraws its field; on the list it
    // draws nothing at all.
    EXPECT_TRUE(list_input(s, c.key, c.club).empty()) << c.name;
    EXPECT_TRUE(same_bytes(s.country.club[1], before.country.club[1])) << c.name;
    EXPECT_EQ(s.clipboard.held, before.clipboard.held) << c.name;
  }
  // A club on the team screen pastes nowhere.
  teamdata::History history;
  EditorState s = with_history(history, make_state(0, 2));
  // Club 1 is copied and the key pressed on a player of club 0, so any part of it that were pasted
  // would show in the bytes.
  list_input(s, editing::copy_code, 1);
  const EditorState before = s;
  keys_at(s, 0, 0, 2, "<Ctrl+V>");
  EXPECT_TRUE(same_bytes(s.country.club[0], before.country.club[0]));
}

// The undo of a club paste on that club's team screen draws the whole screen again; on
// another club's screen only the records and the note change.
TEST(Clipboard, AClubPasteUndoneOnTheTeamScreen) {
  // First the screen of the club that was pasted over, then the screen of the other one. Club 1
  // gets its record back in both runs.
  for (int shown : {1, 0}) {
    teamdata::History history;
    EditorState s = with_history(history, make_state());
    const EditorState before = s;
    list_input(s, editing::copy_code, 0);
    list_input(s, editing::paste_code, 1);
    const Trace undo = keys_at(s, shown, 2, 7, "<Ctrl+Z>");
    EXPECT_TRUE(same_bytes(s.country.club[1], before.country.club[1])) << shown;
    EXPECT_EQ(contains(undo, "clear"), shown == 1) << shown;
    EXPECT_EQ(contains(undo, text_line(100, 1, 7, "CLUB B")), shown == 1) << shown;
    // The full redraw enters the screen anew with the cursor on row 0; without it the cursor stays
    // on row 7, where the key was pressed.
    EXPECT_EQ(s.cursor.y, shown == 1 ? 0 : 7) << shown;
    EXPECT_EQ(undo.back(), text_line(0, 471, 7, "Undone: paste of CLUB A over CLUB B")) << shown;
  }
}

}  // namespace
}  // namespace editing_test
