// The team screen: fixed frame, formation dividers, and the drawing part of each cycle.
//
// Sections: [fixed frame] clubscherm's items as data; [dividers] lijn; [rows] one player
// row, the header and kit values; [totals] points and team price; [entry and cycle].
#include "display/teamscreen.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "display/codes.h"
#include "platform/graphics.h"
#include "teamdata/prices.h"

namespace display {
namespace {

// ---- [fixed frame] --------------------------------------------------------------------

enum class Shape { text, vertical_text, rectangle, line };

struct FixedItem {
  Shape shape;
  int x1, y1, x2, y2;  // a text uses only (x1, y1), its top-left corner
  int colour;
  std::string_view text;
};

constexpr FixedItem text(int x, int y, int colour, std::string_view s) {
  return {Shape::text, x, y, 0, 0, colour, s};
}
// Reads bottom to top; its first letter is at the bottom of a 72-pixel band from y down.
constexpr FixedItem vertical(int x, int y, int colour, std::string_view s) {
  return {Shape::vertical_text, x, y, 0, 0, colour, s};
}
constexpr FixedItem rect(int x1, int y1, int x2, int y2, int colour) {
  return {Shape::rectangle, x1, y1, x2, y2, colour, {}};
}
constexpr FixedItem line(int x1, int y1, int x2, int y2, int colour) {
  return {Shape::line, x1, y1, x2, y2, colour, {}};
}

// Everything on the team screen that does not depend on the club, in drawing order.
constexpr std::array fixed_items = {
    text(0, 1, 4, "Clubname: "),
    text(0, 10, 4, "Coach: "),
    text(0, 25, 4, "Formation: "),
    text(0, 34, 4, "Division: "),
    text(0, 55, 4, "Players"),
    text(278, 2, 7, "P=Printscreen"),
    text(278, 10, 7, "C=Change Players"),
    rect(276, 0, 405, 18, 14),
    text(175, 45, 2, "Nat"),
    text(160, 56, 2, "nr."),
    text(205, 45, 2, "Nr"),
    text(232, 45, 2, "Pos"),
    text(264, 45, 2, "Price"),
    text(315, 45, 2, "Color"),
    text(355, 42, 2, "*"),
    text(272, 55, 2, "(\x9C)"),  // the pound sign of code page 437
    text(368, 448, 2, "*"),
    text(376, 450, 4, "Blond: White face, Fair hair"),
    text(376, 458, 4, "Dark : White face, Dark hair"),
    text(376, 466, 4, "Black: Black face, Dark hair"),
    text(150, 405, 4, "HOME"),
    text(250, 405, 4, "AWAY"),
    line(150, 413, 180, 413, 4),
    line(250, 413, 281, 413, 4),
    text(0, 420, 2, "Shirt:"),
    text(0, 430, 2, "1st Color Shirt:"),
    text(0, 440, 2, "2nd Color Shirt:"),
    text(0, 450, 2, "Shorts Color:"),
    text(0, 460, 2, "Socks Color:"),
    // Padded to nine characters so the first letters line up just above the line at 75.
    vertical(378, 1, 2, "PASSING  "),
    vertical(418, 0, 2, "SHOOTING "),
    vertical(458, 0, 2, "HEADING  "),
    vertical(498, 0, 2, "TACKLING "),
    vertical(538, 0, 2, "CONTROL  "),
    vertical(578, 0, 2, "SPEED    "),
    vertical(618, 0, 2, "FINISHING"),
    line(0, 75, 630, 75, 4),
    line(0, 113, 630, 113, 1),
    line(0, 393, 630, 393, 1),
};

void draw_fixed_item(const FixedItem& item) {
  platform::setcolor(item.colour);
  switch (item.shape) {
    case Shape::text:
      platform::outtextxy(item.x1, item.y1, item.text);
      break;
    case Shape::vertical_text:
      platform::settextstyle(platform::DEFAULT_FONT, platform::VERT_DIR, 1);
      platform::outtextxy(item.x1, item.y1, item.text);
      platform::settextstyle(platform::DEFAULT_FONT, platform::HORIZ_DIR, 1);
      break;
    case Shape::rectangle:
      platform::rectangle(item.x1, item.y1, item.x2, item.y2);
      break;
    case Shape::line:
      platform::line(item.x1, item.y1, item.x2, item.y2);
      break;
  }
}

// ---- [dividers] -----------------------------------------------------------------------

// Rows of defenders and midfield of a formation: the dividers stand d and d + m rows below
// the fixed line under row 1.
struct Dividers {
  int d;
  int m;
};
constexpr std::array<Dividers, 12> formation_dividers = {{
    {5, 6},  // 0  4-4-2
    {6, 6},  // 1  5-4-1
    {5, 6},  // 2  4-5-1
    {6, 5},  // 3  5-3-2
    {5, 6},  // 4  3-5-2
    {5, 5},  // 5  4-3-3
    {5, 4},  // 6  4-2-4
    {4, 6},  // 7  3-4-3
    {5, 6},  // 8  SWEEP
    {6, 5},  // 9  5-3-2
    {4, 4},  // 10 ATTACK
    {7, 5},  // 11 DEFEND
}};

constexpr int screen_line_right = 630;
constexpr int row_one_line_y = 113;
constexpr int row_pitch = 20;

// An unknown formation puts both dividers on the fixed line, where they cannot be seen.
Dividers dividers_of(int8_t opstelling) {
  for (std::size_t i = 0; i < formation_dividers.size(); ++i) {
    if (static_cast<int>(i) == opstelling) return formation_dividers[i];
  }
  return {0, 0};
}

void full_width_line(int y) { platform::line(0, y, screen_line_right, y); }

// ---- [rows] ---------------------------------------------------------------------------

// The first player row is drawn at y = 20 * 4; y2 counts display rows 4..19.
constexpr int first_row_y2 = 4;
constexpr std::array<int, 7> skill_x = {370, 410, 450, 490, 530, 570, 610};

std::array<int8_t, 7> skills_of(const teamdata::speler_info& speler) {
  std::array<int8_t, 7> skills{};
  for (std::size_t s = 0; s < skills.size(); ++s) skills[s] = speler.*teamdata::skill_fields[s];
  return skills;
}

void draw_int(int x, int y, int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  platform::outtextxy(x, y, buffer);
}

void draw_header_values(const teamdata::club_info& club) {
  platform::outtextxy(100, 1, teamdata::name_view(club.naam));
  platform::outtextxy(100, 10, teamdata::name_view(club.trainer));
  opstellingxy(100, 25, club.opstelling);
  divisie(100, 34, club.divisie);
}

void draw_kit_values(const teamdata::club_info& club) {
  shirtxy(150, 420, club.thuisshirt);
  shirtxy(250, 420, club.uitshirt);
  outcolorxy(150, 430, club.eerstethuiskleur);
  outcolorxy(250, 430, club.eersteuitkleur);
  outcolorxy(150, 440, club.tweedethuiskleur);
  outcolorxy(250, 440, club.tweedeuitkleur);
  outcolorxy(150, 450, club.thuisbroek);
  outcolorxy(250, 450, club.uitbroek);
  outcolorxy(150, 460, club.thuissokken);
  outcolorxy(250, 460, club.uitsokken);
}

// One player row; nothing is cleared first, so an unchanged item redraws over itself.
void draw_player_row(TeamView& state, const teamdata::club_info& club) {
  const teamdata::speler_info& speler = club.speler[state.y2 - first_row_y2];
  const int y = row_pitch * state.y2;
  const std::array<int8_t, 7> skills = skills_of(speler);
  platform::setcolor(7);
  if (state.screen.natver == 1) natxy(177, y, speler.nationaliteit);
  if (state.screen.getalver == 1) {
    for (std::size_t s = 0; s < skills.size(); ++s) outnumberxy(skill_x[s], y, skills[s]);
  }
  platform::outtextxy(1, y, teamdata::name_view(speler.naam));
  const std::string_view skin = kleur_label(speler.kleur);
  if (!skin.empty()) platform::outtextxy(315, y, skin);
  draw_int(205, y, speler.rugnummer);
  outposxy(237, y, speler.plaats);
  draw_header_values(club);
  draw_kit_values(club);
  for (int8_t skill : skills) state.screen.totaalpunten = static_cast<int16_t>(state.screen.totaalpunten + skill);
  state.screen.teamwaarde += waarde(state.y2, speler.waarde);
}

// ---- [totals] -------------------------------------------------------------------------

void draw_points_total(TeamView& state) {
  // The box holds up to five characters: 1680, the most sixteen players can have, fits.
  platform::setfillstyle(platform::EMPTY_FILL, 0);
  platform::bar(570, 408, 610, 419);
  platform::setcolor(7);
  platform::outtextxy(376, 410, "Total points in Team: ");
  draw_int(570, 410, state.screen.totaalpunten);
  state.screen.textpunten = state.screen.totaalpunten;
}

// Drawn on a freshly cleared screen only, so it needs no clearing of its own.
void draw_price_total(TeamView& state) {
  state.screen.teamwaarde = state.screen.teamwaarde / 1000;
  platform::setcolor(7);
  platform::outtextxy(376, 420, "Total Teamprice: ");
  char millions[48];
  std::snprintf(millions, sizeof millions, "%.3f", state.screen.teamwaarde);
  platform::outtextxy(570, 420, millions);
  platform::outtextxy(620, 420, "M");
  state.screen.textprijs = state.screen.teamwaarde;
  state.screen.eenkeerprijs = 1;
}

}  // namespace

// ---- [entry and cycle] ----------------------------------------------------------------

void clubscherm() {
  for (const FixedItem& item : fixed_items) draw_fixed_item(item);
  platform::setcolor(7);
  platform::settextstyle(platform::DEFAULT_FONT, platform::HORIZ_DIR, 1);
}

void lijn(int8_t opstelling) {
  const Dividers dividers = dividers_of(opstelling);
  // Erase every place a divider of any formation can stand (the gaps below rows 2 to 14);
  // the fixed lines at 75, 113 and 393 are not among them.
  platform::setcolor(0);
  for (int k = 0; k <= 12; ++k) full_width_line(133 + row_pitch * k);
  platform::setcolor(1);
  full_width_line(row_one_line_y + row_pitch * dividers.d);
  full_width_line(row_one_line_y + row_pitch * (dividers.d + dividers.m));
}

void team_screen_entry(TeamView& state) {
  const teamdata::club_info& club = state.country.club[state.screen.clubteller];
  platform::clearviewport();
  state.toets = 0;
  platform::setcolor(7);
  draw_header_values(club);
  clubscherm();
  lijn(club.opstelling);
  state.cursor.x = 0;
  state.cursor.y = 0;
  redraw_everything(state.screen);
}

void draw_cycle(TeamView& state) {
  const teamdata::club_info& club = state.country.club[state.screen.clubteller];
  state.y2 = first_row_y2;
  state.screen.totaalpunten = 0;
  state.screen.teamwaarde = 0.0;
  if (state.screen.verandering == 1) {
    for (; state.y2 < first_row_y2 + teamdata::players_per_club; ++state.y2) {
      draw_player_row(state, club);
    }
    draw_points_total(state);
  }
  if (state.screen.eenkeerprijs == 0) draw_price_total(state);
}

void redraw_after_sheet(TeamView& state) {
  clubscherm();
  lijn(state.country.club[state.screen.clubteller].opstelling);
  redraw_everything(state.screen);
}

}  // namespace display
