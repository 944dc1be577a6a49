// The field table against the record's layout and its own labels.
#include "teamdata/fields.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "teamdata/teamfile.h"

namespace {

using teamdata::Field;
using teamdata::FieldKind;

using Bits = std::set<std::pair<std::size_t, int>>;  // (byte of the club record, bit)

// The bits a field occupies in the encoded club record: a record with only this field's
// bits all set shows them.
Bits bits_of(const Field& field, int slot) {
  teamdata::club_info club{};
  if (field.kind == FieldKind::name) {
    for (char& c : field.text(club, slot)) c = static_cast<char>(0xFF);
  } else {
    field.byte(club, slot) = 0xFF;
  }
  std::array<unsigned char, teamdata::club_record_size> record{};
  teamdata::encode_club(club, record.data());
  Bits bits;
  for (std::size_t i = 0; i < record.size(); ++i)
    for (int b = 0; b < 8; ++b)
      if (record[i] >> b & 1) bits.insert({i, b});
  return bits;
}

std::vector<std::pair<const Field*, int>> every_field_and_slot() {
  std::vector<std::pair<const Field*, int>> out;
  for (const Field& field : teamdata::club_fields()) out.push_back({&field, -1});
  for (int slot = 0; slot < teamdata::players_per_club; ++slot)
    for (const Field& field : teamdata::player_fields()) out.push_back({&field, slot});
  return out;
}

// Each field has a spot of its own in the record, shared with no other field, and its
// values travel through the spot and back.
TEST(FieldTable, EveryFieldHasOneSpotOfItsOwnInTheRecord) {
  std::set<std::pair<std::size_t, int>> taken;
  for (const auto& [field, slot] : every_field_and_slot()) {
    SCOPED_TRACE(std::string(field->id) + " of slot " + std::to_string(slot));
    const Bits bits = bits_of(*field, slot);
    ASSERT_FALSE(bits.empty()) << "the field is not in the record";
    for (const auto& bit : bits) EXPECT_TRUE(taken.insert(bit).second) << "byte " << bit.first << " bit " << bit.second;
    if (field->kind == FieldKind::name) continue;
    // A number's or code's bits lie in one byte.
    EXPECT_EQ(bits.begin()->first, bits.rbegin()->first);
    for (const int value : {field->range.low, field->range.high}) {
      teamdata::club_info club{};
      teamdata::set_field_value(*field, club, slot, value);
      std::array<unsigned char, teamdata::club_record_size> record{};
      teamdata::encode_club(club, record.data());
      teamdata::club_info back{};
      teamdata::decode_club(record.data(), back);
      EXPECT_EQ(teamdata::field_value(*field, back, slot), value);
    }
  }
}

// A code's labels are its range, code 0 first; a number's aliases (the price's labels)
// name every value of its range.
TEST(FieldTable, LabelsCoverExactlyTheRange) {
  for (const auto& fields : {teamdata::club_fields(), teamdata::player_fields()}) {
    for (const Field& field : fields) {
      SCOPED_TRACE(field.id);
      if (field.kind == FieldKind::name) {
        EXPECT_EQ(field.labels, nullptr);
        EXPECT_GT(field.name_length, 0u);
        continue;
      }
      EXPECT_LE(field.range.low, field.range.high);
      if (field.kind == FieldKind::code) {
        ASSERT_NE(field.labels, nullptr);
      }
      if (!field.labels) continue;
      EXPECT_EQ(field.range.low, 0);
      EXPECT_EQ(field.labels().size(), static_cast<std::size_t>(field.range.high + 1));
      for (std::string_view label : field.labels()) EXPECT_FALSE(label.empty());
    }
  }
}

TEST(FieldTable, FieldsAreFoundByTheirIdWithinTheirOwner) {
  for (const teamdata::Owner owner : {teamdata::Owner::club, teamdata::Owner::player}) {
    for (const Field& field : owner == teamdata::Owner::club ? teamdata::club_fields() : teamdata::player_fields()) {
      EXPECT_EQ(field.owner, owner);
      EXPECT_EQ(teamdata::find_field(owner, field.id), &field) << field.id;
    }
  }
  EXPECT_EQ(teamdata::find_field(teamdata::Owner::club, "passing"), nullptr);
  // The seven skills are the table's, passing first.
  ASSERT_EQ(teamdata::skill_fields().size(), 7u);
  EXPECT_EQ(teamdata::skill_fields().front().id, "passing");
  EXPECT_EQ(teamdata::skill_fields().back().id, "finishing");
}

}  // namespace
