// Small clubs and trace helpers shared by the display tests.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless.h"
#include "display/team_state.h"
#include "support/screen.h"

namespace display_test {

// Copies text into a name field and zeroes the rest of it; text may fill the whole field.
template <std::size_t N>
void set_name(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// A player with every skill at `skill`, price code `price`, plain codes elsewhere.
inline teamdata::speler_info plain_player(int row, int skill, int price) {
  teamdata::speler_info p{};
  p.nationaliteit = 8;
  p.rugnummer = static_cast<int8_t>(row + 1);
  char name[23];
  std::snprintf(name, sizeof name, "PLAYER %02d", row + 1);
  set_name(p.naam, name);
  p.waarde = static_cast<int8_t>(price);
  p.plaats = static_cast<int8_t>(row == 0 ? 0 : 3);
  p.kleur = 1;
  p.passing = p.shooting = p.heading = p.tackling = static_cast<int8_t>(skill);
  p.control = p.speed = p.finishing = static_cast<int8_t>(skill);
  return p;
}

// A club with labelled codes everywhere: 4-4-2, division 0, kit codes 0..9.
inline teamdata::club_info plain_club(std::string_view name, int skill = 5, int price = 10) {
  teamdata::club_info c{};
  set_name(c.naam, name);
  set_name(c.trainer, "SIR T. EXAMPLE");
  c.opstelling = 0;
  c.divisie = 0;
  c.thuisshirt = 1;
  c.eerstethuiskleur = 2;
  c.tweedethuiskleur = 3;
  c.thuisbroek = 4;
  c.thuissokken = 5;
  c.uitshirt = 2;
  c.eersteuitkleur = 6;
  c.tweedeuitkleur = 7;
  c.uitbroek = 8;
  c.uitsokken = 9;
  for (int i = 0; i < teamdata::players_per_club; ++i) c.speler[i] = plain_player(i, skill, price);
  return c;
}

using test_support::shape_line;
using test_support::start_screen;
using test_support::text_line;

inline std::vector<std::string> trace() { return test_support::trace_lines(); }

// Trace lines that start with prefix, in order.
inline std::vector<std::string> lines_starting(std::string_view prefix) {
  std::vector<std::string> found;
  for (const std::string& line : test_support::trace_lines()) {
    if (line.starts_with(prefix)) found.push_back(line);
  }
  return found;
}

// Whether the trace has a text line at (x, y), whatever it says.
inline bool text_drawn_at(int x, int y) {
  return !lines_starting("text " + std::to_string(x) + " " + std::to_string(y) + " ").empty();
}

}  // namespace display_test
