// One club record of the team file, decoded into a club_info and encoded back. Name
// fields travel whole, zero byte and whatever follows it included.
#include <cstring>

#include "teamdata/layout.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

void decode_player(const unsigned char* record, speler_info& speler) {
  speler.nationaliteit = record[layout::player_nationaliteit];
  std::memcpy(speler.naam, record + layout::player_naam, sizeof speler.naam);
  for (const auto& field : layout::player_bytes)
    speler.*field.field = static_cast<int8_t>(record[field.offset]);
  const unsigned char position = record[layout::player_position];
  speler.plaats = static_cast<int8_t>(position >> 5);
  speler.kleur = static_cast<int8_t>((position >> 3) & 3);
  for (const auto& pair : layout::player_nibbles) {
    speler.*pair.high = static_cast<int8_t>(record[pair.offset] >> 4);
    speler.*pair.low = static_cast<int8_t>(record[pair.offset] & 15);
  }
}

unsigned char byte_of(int8_t value) { return static_cast<unsigned char>(value); }

void encode_player(const speler_info& speler, unsigned char* record) {
  record[layout::player_nationaliteit] = speler.nationaliteit;
  std::memcpy(record + layout::player_naam, speler.naam, sizeof speler.naam);
  for (const auto& field : layout::player_bytes) record[field.offset] = byte_of(speler.*field.field);
  // Each field is masked to its own bits: a value stepped out of range must not spill
  // into its neighbour (a kleur of 4 would otherwise change plaats).
  record[layout::player_position] =
      static_cast<unsigned char>(((speler.plaats & 7) << 5) | ((speler.kleur & 3) << 3));
  for (const auto& pair : layout::player_nibbles)
    record[pair.offset] =
        static_cast<unsigned char>(((speler.*pair.high & 15) << 4) | (speler.*pair.low & 15));
}

}  // namespace

void decode_club(const unsigned char* record, club_info& club) {
  std::memcpy(club.naam, record + layout::club_naam, sizeof club.naam);
  for (const auto& field : layout::club_bytes)
    club.*field.field = static_cast<int8_t>(record[field.offset]);
  std::memcpy(club.trainer, record + layout::club_trainer, sizeof club.trainer);
  for (int p = 0; p < players_per_club; ++p)
    decode_player(record + layout::club_players + player_record_size * p, club.speler[p]);
}

void encode_club(const club_info& club, unsigned char* record) {
  std::memcpy(record + layout::club_naam, club.naam, sizeof club.naam);
  for (const auto& field : layout::club_bytes) record[field.offset] = byte_of(club.*field.field);
  std::memcpy(record + layout::club_trainer, club.trainer, sizeof club.trainer);
  for (int p = 0; p < players_per_club; ++p)
    encode_player(club.speler[p], record + layout::club_players + player_record_size * p);
}

}  // namespace teamdata
