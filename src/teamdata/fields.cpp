// The field table.
//
// Sections: [access] the stored byte or text of a field; [table] the club and player
// fields; [values] reading and setting a value.
#include "teamdata/fields.h"

#include <array>

#include "teamdata/codes.h"
#include "teamdata/prices.h"

namespace teamdata {
namespace {

// ---- [access] -------------------------------------------------------------------------

template <int8_t club_info::*F>
unsigned char& club_byte(club_info& club, int) {
  // The reference is to the member itself, so writing through it changes the club. Viewing an
  // int8_t as unsigned char is allowed by the aliasing rules and gives signed and unsigned fields
  // one accessor type.
  return reinterpret_cast<unsigned char&>(club.*F);
}
// The member is a template argument, so each field gets a plain function of its own whose address
// can stand in a constexpr table. The slot indexes the club's players directly and must be a valid
// one.
template <int8_t speler_info::*F>
unsigned char& player_byte(club_info& club, int slot) {
  return reinterpret_cast<unsigned char&>(club.speler[slot].*F);
}
// Written out by itself because nationaliteit is already an unsigned char, which the template for
// int8_t members does not accept.
unsigned char& nationality_byte(club_info& club, int slot) { return club.speler[slot].nationaliteit; }

// The spans take their size from the array members, so they cover the whole field, including the
// zero byte and what follows it. The unused int keeps club accessors in the same shape as player
// ones.
std::span<char> club_name(club_info& club, int) { return club.naam; }
std::span<char> coach_name(club_info& club, int) { return club.trainer; }
std::span<char> player_name(club_info& club, int slot) { return club.speler[slot].naam; }

// ---- [table] --------------------------------------------------------------------------

using Labels = std::span<const std::string_view> (*)();
using Byte = unsigned char& (*)(club_info&, int);
using Text = std::span<char> (*)(club_info&, int);

// Whether the team screen edits the field; whether the price step recomputes it.
enum class On { screen, record };
enum class Derived { no, yes };

// A name has a text accessor and a null byte accessor; codes and numbers have the reverse. Look at
// the kind before calling either one.
constexpr Field name(std::string_view id, Owner owner, std::size_t length, std::string_view note, Text text) {
  return {id, owner, FieldKind::name, {}, nullptr, note, true, false, length, nullptr, false, text};
}
// The range should stay in step with the label table: twelve formations go with 0 to 11.
// is_unsigned is needed once codes pass 127, as nationality does.
constexpr Field code(std::string_view id, Owner owner, FieldRange range, Labels labels, std::string_view note, On on,
                     Byte byte, bool is_unsigned = false) {
  return {id, owner, FieldKind::code, range, labels, note, on == On::screen, false, 0, byte, is_unsigned, nullptr};
}
// Numbers belong to players only. Labels are optional here and serve as other names for the
// values; price is the one entry that passes them, and the one marked as derived.
constexpr Field number(std::string_view id, FieldRange range, std::string_view note, On on, Byte byte,
                       Labels aliases = nullptr, Derived derived = Derived::no) {
  return {id,   Owner::player, FieldKind::number, range, aliases, note, on == On::screen, derived == Derived::yes, 0,
          byte, false,         nullptr};
}

// Shirts and colours match the four styles and ten kit colours of the code tables.
constexpr FieldRange shirts = {0, 3}, colours = {0, 9}, skills = {0, 15};

// Divisions are only shown by the team screen, never stepped: an edit may give any
// labelled one.
constexpr auto clubs = std::to_array<Field>({
    name("name", Owner::club, 16, "club name", &club_name),
    name("coach", Owner::club, 22, "coach", &coach_name),
    code("formation", Owner::club, {0, 11}, &opstelling_labels, "formation", On::screen, &club_byte<&club_info::opstelling>),
    code("division", Owner::club, {0, 4}, &div_text_labels, "division", On::record, &club_byte<&club_info::divisie>),
    code("home_shirt", Owner::club, shirts, &shirt_labels, "home shirt", On::screen, &club_byte<&club_info::thuisshirt>),
    code("home_first_colour", Owner::club, colours, &color_labels, "home color 1", On::screen,
         &club_byte<&club_info::eerstethuiskleur>),
    code("home_second_colour", Owner::club, colours, &color_labels, "home color 2", On::screen,
         &club_byte<&club_info::tweedethuiskleur>),
    code("home_shorts", Owner::club, colours, &color_labels, "home shorts", On::screen, &club_byte<&club_info::thuisbroek>),
    code("home_socks", Owner::club, colours, &color_labels, "home socks", On::screen, &club_byte<&club_info::thuissokken>),
    code("away_shirt", Owner::club, shirts, &shirt_labels, "away shirt", On::screen, &club_byte<&club_info::uitshirt>),
    code("away_first_colour", Owner::club, colours, &color_labels, "away color 1", On::screen,
         &club_byte<&club_info::eersteuitkleur>),
    code("away_second_colour", Owner::club, colours, &color_labels, "away color 2", On::screen,
         &club_byte<&club_info::tweedeuitkleur>),
    code("away_shorts", Owner::club, colours, &color_labels, "away shorts", On::screen, &club_byte<&club_info::uitbroek>),
    code("away_socks", Owner::club, colours, &color_labels, "away socks", On::screen, &club_byte<&club_info::uitsokken>),
});

// The price is set by the price step (and the money cheat), never by a key of its own.
constexpr auto players = std::to_array<Field>({
    number("number", {1, 16}, "number", On::screen, &player_byte<&speler_info::rugnummer>),
    name("name", Owner::player, 22, "name", &player_name),
    code("nationality", Owner::player, {0, 152}, &nat_labels, "nationality", On::screen, &nationality_byte, true),
    code("position", Owner::player, {0, 7}, &pos_labels, "position", On::screen, &player_byte<&speler_info::plaats>),
    code("skin", Owner::player, {0, 2}, &kleur_labels, "color", On::screen, &player_byte<&speler_info::kleur>),
    number("passing", skills, "passing", On::screen, &player_byte<&speler_info::passing>),
    number("shooting", skills, "shooting", On::screen, &player_byte<&speler_info::shooting>),
    number("heading", skills, "heading", On::screen, &player_byte<&speler_info::heading>),
    number("tackling", skills, "tackling", On::screen, &player_byte<&speler_info::tackling>),
    number("control", skills, "control", On::screen, &player_byte<&speler_info::control>),
    number("speed", skills, "speed", On::screen, &player_byte<&speler_info::speed>),
    number("finishing", skills, "finishing", On::screen, &player_byte<&speler_info::finishing>),
    number("price", {0, highest_price}, "price", On::record, &player_byte<&speler_info::waarde>, &price_labels,
           Derived::yes),
});

// The enumerations name the entries by their place: a field put between two others needs
// its name in the enumeration at the same place.
static_assert(clubs[static_cast<std::size_t>(ClubField::away_socks)].id == "away_socks");
// An entry added or removed earlier in the table without its enumerator moves finishing off its
// place and stops the build here.
static_assert(players[static_cast<std::size_t>(PlayerField::finishing)].id == "finishing");
static_assert(players[static_cast<std::size_t>(PlayerField::price)].id == "price");

}  // namespace

// The tables are constants that last for the whole program, so these spans, and references or
// pointers to their entries, never go stale.
std::span<const Field> club_fields() { return clubs; }
std::span<const Field> player_fields() { return players; }
// The enumerator is used directly as the index, with no search and no bounds check.
const Field& club_field(ClubField field) { return clubs[static_cast<std::size_t>(field)]; }
const Field& player_field(PlayerField field) { return players[static_cast<std::size_t>(field)]; }

// The skills must stay next to each other in the table, since they are handed out as one slice of
// it.
std::span<const Field> skill_fields() {
  constexpr auto first = static_cast<std::size_t>(PlayerField::passing);
  // The 1 counts finishing itself: passing is entry 5 and finishing entry 11, so 11 - 5 + 1 gives
  // seven skills, and price at 12 stays out.
  return std::span(players).subspan(first, static_cast<std::size_t>(PlayerField::finishing) - first + 1);
}

// The owner picks the table first, because an id need not be unique across both: "name" is a club
// field and a player field. The match is exact, case included.
const Field* find_field(Owner owner, std::string_view id) {
  for (const Field& field : owner == Owner::club ? club_fields() : player_fields())
    if (field.id == id) return &field;
  // An unknown id ends here, so callers must be ready for null.
  return nullptr;
}

// ---- [values] -------------------------------------------------------------------------

int field_value(const Field& field, const club_info& club, int slot) {
  // The accessor takes a changeable club because setting uses it too; the cast is sound here as
  // the byte is only read. Name fields have no byte accessor and must not come this way.
  const unsigned char byte = field.byte(const_cast<club_info&>(club), slot);
  // The same byte reads differently by field: 0x98 is nationality 152, but would be -104 in a
  // signed field.
  return field.is_unsigned ? byte : static_cast<int8_t>(byte);
}

// Keeps the low eight bits and does not look at the field's range, so the caller must check the
// value first: 256 would be stored as 0. A negative value survives in a signed field, -1 being
// stored as 255 and read back as -1.
void set_field_value(const Field& field, club_info& club, int slot, int value) {
  field.byte(club, slot) = static_cast<unsigned char>(value);
}

}  // namespace teamdata
