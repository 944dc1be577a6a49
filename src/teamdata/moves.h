// What travels when a player or a club takes another's place (a swap, a paste): all a
// record holds but what belongs to the place itself, a player's shirt number (it is the
// row's) and a club's division (it is the league's).
#pragma once

#include "teamdata/records.h"

namespace teamdata {

// The moving fields of a player, his name as all its bytes (terminator and what lies
// behind it included) and his price code among them.
void move_player(speler_info& to, const speler_info& from);
// A club's name, coach, formation, kits and the moving fields of its sixteen players; the
// division and the shirt numbers stay with `to`.
void move_club(club_info& to, const club_info& from);

}  // namespace teamdata
