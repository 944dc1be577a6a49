// One club record of the team file, decoded into a club_info and encoded back. Name
// fields travel whole, zero byte and whatever follows it included.
#include <cstring>
#include <optional>

#include "teamdata/layout.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// Shifts first and masks second, so the mask counts from bit 0: with shift 4 and mask 15, byte
// 0xA7 gives 10.
int8_t bits_of(unsigned char byte, layout::Bits bits) { return static_cast<int8_t>((byte >> bits.shift) & bits.mask); }

// A field put into its bits, masked to them: a value stepped out of range must not spill
// into its neighbour (a kleur of 4 would otherwise change plaats).
unsigned bits_for(int8_t value, layout::Bits bits) { return (static_cast<unsigned>(value) & bits.mask) << bits.shift; }

// Unpacks one player; the record must hold a whole player from this address on, as nothing here
// checks its length.
void decode_player(const unsigned char* record, speler_info& speler) {
  // Kept unsigned, without the int8_t cast of the other bytes: nationality codes run to 152, past
  // the 127 a signed byte holds.
  speler.nationaliteit = record[layout::player_nationaliteit];
  std::memcpy(speler.naam, record + layout::player_naam, sizeof speler.naam);
  for (const auto& field : layout::player_bytes)
    speler.*field.field = static_cast<int8_t>(record[field.offset]);
  // One byte carries both plaats and kleur, so it is read once and split by two bit ranges.
  const unsigned char position = record[layout::player_position];
  speler.plaats = bits_of(position, layout::plaats_bits);
  speler.kleur = bits_of(position, layout::kleur_bits);
  for (const auto& pair : layout::player_nibbles) {
    speler.*pair.high = bits_of(record[pair.offset], layout::high_nibble);
    speler.*pair.low = bits_of(record[pair.offset], layout::low_nibble);
  }
}

// Undoes the signed cast of decoding: a stored 0xFF is read as -1 and goes back as 0xFF.
unsigned char byte_of(int8_t value) { return static_cast<unsigned char>(value); }

// The mirror of decode_player: a field added to one must be added to the other, or it is lost in a
// load and save. Only the offsets named here are written; other bytes of the record keep what the
// caller put there.
void encode_player(const speler_info& speler, unsigned char* record) {
  record[layout::player_nationaliteit] = speler.nationaliteit;
  std::memcpy(record + layout::player_naam, speler.naam, sizeof speler.naam);
  for (const auto& field : layout::player_bytes) record[field.offset] = byte_of(speler.*field.field);
  // The shared byte is built anew from the two fields, so a bit outside both ranges comes out
  // zero.
  record[layout::player_position] =
      static_cast<unsigned char>(bits_for(speler.plaats, layout::plaats_bits) | bits_for(speler.kleur, layout::kleur_bits));
  for (const auto& pair : layout::player_nibbles)
    record[pair.offset] =
        static_cast<unsigned char>(bits_for(speler.*pair.high, layout::high_nibble) | bits_for(speler.*pair.low, layout::low_nibble));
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

// Turns the address of a field inside club into its place in the encoded record. Addresses are
// compared, not values, so field must point at the start of a member of this very club; a copy of
// the club or the middle of a name gives nullopt.
std::optional<RecordPlace> record_place(const club_info& club, const void* field) {
  // As decode_club and decode_player read them.
  const auto is = [field](const void* decoded) { return decoded == field; };
  if (is(club.naam)) return RecordPlace{layout::club_naam};
  if (is(club.trainer)) return RecordPlace{layout::club_trainer};
  for (const auto& byte : layout::club_bytes)
    if (is(&(club.*byte.field))) return RecordPlace{byte.offset};
  // Only the player whose bytes hold field is looked at.
  const auto* at = static_cast<const unsigned char*>(field);
  const auto* players = reinterpret_cast<const unsigned char*>(club.speler);
  // Must come before the division below: an address in front of the players would give a negative
  // distance, which turns into a huge index as size_t.
  if (at < players || at >= players + sizeof club.speler) return std::nullopt;
  // Whole-number division drops the offset within the player: an address 5 bytes into the second
  // player gives 1.
  const std::size_t p = static_cast<std::size_t>(at - players) / sizeof(speler_info);
  const speler_info& speler = club.speler[p];
  // In memory players lie sizeof(speler_info) apart, in the record player_record_size apart, so
  // the index is carried over and not the byte distance.
  const std::size_t player = layout::club_players + player_record_size * p;
  if (is(&speler.nationaliteit)) return RecordPlace{player + layout::player_nationaliteit};
  if (is(speler.naam)) return RecordPlace{player + layout::player_naam};
  for (const auto& byte : layout::player_bytes)
    if (is(&(speler.*byte.field))) return RecordPlace{player + byte.offset};
  // Two fields can share an offset here, so the shift and mask are needed to tell them apart.
  const auto in_bits = [](std::size_t offset, layout::Bits bits) { return RecordPlace{offset, bits.shift, bits.mask}; };
  if (is(&speler.plaats)) return in_bits(player + layout::player_position, layout::plaats_bits);
  if (is(&speler.kleur)) return in_bits(player + layout::player_position, layout::kleur_bits);
  for (const auto& pair : layout::player_nibbles) {
    if (is(&(speler.*pair.high))) return in_bits(player + pair.offset, layout::high_nibble);
    if (is(&(speler.*pair.low))) return in_bits(player + pair.offset, layout::low_nibble);
  }
  return std::nullopt;
}

}  // namespace teamdata
