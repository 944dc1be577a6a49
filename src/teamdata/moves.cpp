/*
 * Copies records field by field, not by whole-struct assignment, so that `rugnummer` and `divisie`
 * in the target keep their values. A field added to the records stays behind until it is listed
 * here.
 */
#include "teamdata/moves.h"

#include <cstring>

namespace teamdata {

void move_player(speler_info& to, const speler_info& from) {
  to.nationaliteit = from.nationaliteit;
  // `to` and `from` must be different records, as memcpy does not allow overlap.
  std::memcpy(to.naam, from.naam, sizeof to.naam);
  to.plaats = from.plaats;
  to.kleur = from.kleur;
  to.passing = from.passing;
  to.shooting = from.shooting;
  to.heading = from.heading;
  to.tackling = from.tackling;
  to.control = from.control;
  to.speed = from.speed;
  to.finishing = from.finishing;
  to.waarde = from.waarde;
}

void move_club(club_info& to, const club_info& from) {
  std::memcpy(to.naam, from.naam, sizeof to.naam);
  std::memcpy(to.trainer, from.trainer, sizeof to.trainer);
  to.opstelling = from.opstelling;
  to.thuisshirt = from.thuisshirt;
  to.eerstethuiskleur = from.eerstethuiskleur;
  to.tweedethuiskleur = from.tweedethuiskleur;
  to.thuisbroek = from.thuisbroek;
  to.thuissokken = from.thuissokken;
  to.uitshirt = from.uitshirt;
  to.eersteuitkleur = from.eersteuitkleur;
  to.tweedeuitkleur = from.tweedeuitkleur;
  to.uitbroek = from.uitbroek;
  to.uitsokken = from.uitsokken;
  // Row p goes to row p: the player from row 3 takes the number `to` has in row 3.
  for (int p = 0; p < players_per_club; ++p) move_player(to.speler[p], from.speler[p]);
}

}  // namespace teamdata
