// A small country of two clubs and a driver that runs team-screen key passes headless.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless.h"
#include "editing/keypass.h"
#include "editing/session.h"
#include "platform/graphics.h"
#include "support/screen.h"
#include "teamdata/history.h"

namespace editing_test {

using teamdata::club_info;
using EditorState = editing::TeamSession;
using teamdata::speler_info;

// Every value in range, and distinct enough to show which field moved where. Name fields
// carry bytes behind their terminator, which must travel with the name.
inline void fill_club(club_info& c, int index) {
  std::memset(&c, 'z', sizeof c.naam + sizeof c.trainer);
  std::snprintf(c.naam, sizeof c.naam, "CLUB %c", 'A' + index);
  std::snprintf(c.trainer, sizeof c.trainer, "COACH %c", 'A' + index);
  c.opstelling = static_cast<int8_t>(index);
  c.divisie = 1;
  int8_t* kit = &c.thuisshirt;
  for (int k = 0; k < 10; ++k) kit[k] = static_cast<int8_t>((k + index) % 4);
  for (int i = 0; i < teamdata::players_per_club; ++i) {
    speler_info& p = c.speler[i];
    std::memset(p.naam, 'a' + i, sizeof p.naam);
    std::snprintf(p.naam, 12, "PLAYER %c%02d", 'A' + index, i);
    p.nationaliteit = static_cast<uint8_t>(10 + i + 20 * index);
    p.rugnummer = static_cast<int8_t>(i + 1);
    p.waarde = static_cast<int8_t>(i + 16 * index);
    p.plaats = static_cast<int8_t>(i % 8);
    p.kleur = static_cast<int8_t>(i % 3);
    int8_t* skills = &p.passing;
    for (int k = 0; k < 7; ++k) skills[k] = static_cast<int8_t>((i + k + index) % 13);
  }
}

inline EditorState make_state(int x = 0, int y = 0) {
  EditorState s;
  s.country.aantalclubs = 2;
  fill_club(s.country.club[0], 0);
  fill_club(s.country.club[1], 1);
  s.screen.clubteller = 0;
  s.cursor.x = static_cast<int16_t>(x);
  s.cursor.y = static_cast<int16_t>(y);
  s.screen.verandering = s.screen.getalver = s.screen.natver = 1;
  s.screen.eenkeerprijs = 1;
  return s;
}

using test_support::start_screen;

// Runs key passes until every key of the script is read; returns the trace. A pass that
// asks for the text sheet is counted in *sheets.
inline std::vector<std::string> run_passes(EditorState& s, std::string_view keys,
                                           int* sheets = nullptr) {
  start_screen(keys);
  try {
    while (!platform::headless_keys_used_up()) {
      if (editing::key_pass(s) && sheets) ++*sheets;
    }
  } catch (const platform::ScriptEnded&) {
    ADD_FAILURE() << "a key pass wanted more keys than \"" << keys << "\"";
  }
  return test_support::trace_lines();
}

inline bool same_bytes(const club_info& a, const club_info& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool same_player(const speler_info& a, const speler_info& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The player of slot `to` after receiving `from` in a swap or a paste: everything but the
// shirt number.
inline speler_info moved(const speler_info& from, const speler_info& to) {
  speler_info p = from;
  p.rugnummer = to.rugnummer;
  return p;
}

// The state with an undo history.
inline EditorState with_history(teamdata::History& history, EditorState s) {
  s.undo.history = &history;
  return s;
}

using test_support::text_line;

inline bool contains(const std::vector<std::string>& trace, const std::string& line) {
  for (const std::string& l : trace) {
    if (l == line) return true;
  }
  return false;
}

}  // namespace editing_test
