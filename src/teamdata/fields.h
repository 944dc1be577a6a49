// The field table: every modelled field of a club record and of a player record, once,
// with what each layer needs of it (the export's name, where the record keeps it, the
// values the editor's keys give it, its labels, its undo note). The team screen's grid,
// the key pass, undo and pitchora-teams' columns read it instead of naming fields again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "teamdata/records.h"

namespace teamdata {

enum class Owner : uint8_t { club, player };
enum class FieldKind : uint8_t { number, code, name };

// In table order: club_fields()[i] is ClubField i, player_fields()[i] is PlayerField i.
enum class ClubField : uint8_t {
  name, coach, formation, division,
  home_shirt, home_first_colour, home_second_colour, home_shorts, home_socks,
  away_shirt, away_first_colour, away_second_colour, away_shorts, away_socks,
};
enum class PlayerField : uint8_t {
  number, name, nationality, position, skin,
  passing, shooting, heading, tackling, control, speed, finishing,
  price,
};

// The values from low to high, both included.
struct FieldRange {
  int low = 0, high = 0;
};

struct Field {
  std::string_view id;  // the export's column name
  Owner owner;
  FieldKind kind;
  // number and code: the values the editor's keys produce (the division, never stepped,
  // and the price, set by the price step: the values the editor shows).
  FieldRange range;
  // code: its label table, entry i the label of code i; number: labels an edit may give
  // instead of the number (the price's); name: none.
  std::span<const std::string_view> (*labels)();
  std::string_view note;  // undo's word for the field
  bool stepped;           // the team screen's increase and decrease keys step it
  bool derived;           // the price step recomputes it from other fields
  std::size_t name_length;  // name: characters at most
  // number and code: the stored byte (of player `slot` for a player field); stepping
  // works on the byte whatever the field's signedness.
  unsigned char& (*byte)(club_info& club, int slot);
  bool is_unsigned;
  // name: the whole field.
  std::span<char> (*text)(club_info& club, int slot);
};

std::span<const Field> club_fields();
std::span<const Field> player_fields();
const Field& club_field(ClubField field);
const Field& player_field(PlayerField field);
// The seven skills, passing to finishing, in the order the team screen and the team
// sheet show them.
std::span<const Field> skill_fields();
// The field of this owner by its id; none when no field has it.
const Field* find_field(Owner owner, std::string_view id);

// A number or code field's value, widened as its type holds it, and set from one.
int field_value(const Field& field, const club_info& club, int slot);
void set_field_value(const Field& field, club_info& club, int slot, int value);

}  // namespace teamdata
