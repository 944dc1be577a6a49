// The field table against its readers: the team screen's grid and keys, and the import.
// What the editor's keys can make and what an import accepts are the same values.
#include "teamdata/fields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editing/editing_fixture.h"
#include "editing/grid.h"
#include "teamdata/teamfile.h"
#include "teams/import.h"
#include "teams_fixture.h"

namespace {

using teamdata::Field;
using teamdata::FieldKind;

struct Position {
  int x, y;
};

// Every position of the grid that stands for a field of its own: a header row once (its
// field does not depend on the column), the columns of player row 0, both kit columns.
std::vector<Position> grid_positions() {
  std::vector<Position> out;
  for (int y = editing::top_row; y < 0; ++y) out.push_back({0, y});
  for (int x = editing::first_column; x <= editing::last_column; ++x) out.push_back({x, 0});
  for (int y = teamdata::players_per_club; y <= editing::bottom_row; ++y)
    for (int x : {editing::home_column, editing::away_column}) out.push_back({x, y});
  return out;
}

std::vector<const Field*> every_field() {
  std::vector<const Field*> out;
  for (const Field& field : teamdata::club_fields()) out.push_back(&field);
  for (const Field& field : teamdata::player_fields()) out.push_back(&field);
  return out;
}

TEST(FieldTable, EveryFieldTheScreenEditsHasOneGridPositionAndNoOtherHasOne) {
  std::map<const Field*, std::vector<Position>> found;
  for (const Position& p : grid_positions()) {
    const Field& field = editing::field_at(p.x, p.y);
    if (p.y < 0) {
      for (int x = editing::first_column; x <= editing::last_column; ++x)
        EXPECT_EQ(&editing::field_at(x, p.y), &field) << "row " << p.y << " column " << x;
    }
    found[&field].push_back(p);
  }
  for (const Field* field : every_field()) {
    SCOPED_TRACE(field->id);
    EXPECT_EQ(found[field].size(), field->stepped ? 1u : 0u);
  }
}

// The value after each key pass of `key` typed `count` times on the field at p, from low.
std::vector<int> values_after_keys(const Field& field, Position p, char key, int count) {
  editing_test::EditorState s = editing_test::make_state(p.x, p.y);
  const int slot = p.y;  // a player field's row is its player
  teamdata::set_field_value(field, s.country.club[0], slot, field.range.low);
  editing_test::start_screen(std::string(static_cast<std::size_t>(count), key));
  std::vector<int> values;
  while (!platform::headless_keys_used_up()) {
    editing::key_pass(s);
    values.push_back(teamdata::field_value(field, s.country.club[0], slot));
  }
  return values;
}

// From the lowest value, the increase key walks every value up to the highest and wraps
// to the lowest; the decrease key wraps to the highest and walks down.
TEST(FieldTable, TheKeysReachExactlyEachFieldsRange) {
  for (const Position& p : grid_positions()) {
    const Field& field = editing::field_at(p.x, p.y);
    if (field.kind == FieldKind::name) continue;
    SCOPED_TRACE(field.id);
    const int low = field.range.low, high = field.range.high, count = high - low + 1;
    std::vector<int> up, down;
    for (int v = low + 1; v <= high; ++v) up.push_back(v);
    up.push_back(low);
    down.push_back(high);
    for (int v = high - 1; v >= low; --v) down.push_back(v);
    EXPECT_EQ(values_after_keys(field, p, '+', count), up);
    EXPECT_EQ(values_after_keys(field, p, '-', count), down);
  }
}

// An edit of one field of club 0 (player 0 for a player field) to value.
std::string edit_of(const Field& field, int value) {
  const std::string id(field.id);
  const std::string v = std::to_string(value);
  return field.owner == teamdata::Owner::club ? "club," + id + "\n0," + v + "\n" : "club,slot," + id + "\n0,0," + v + "\n";
}

// Every value of a field's range is taken, the values beside it refused (the stored value,
// in range here, is always taken as it is).
TEST(FieldTable, TheImportAcceptsExactlyTheRange) {
  teams::Team team = teams_test::loaded(teams_test::demo_dir() / "team.013");
  teamdata::club_info club = teams::club_at(team, 0);
  for (const Field* field : every_field()) {
    if (field->kind == FieldKind::name) continue;
    SCOPED_TRACE(field->id);
    // The stored values in range, so that the refused values differ from them.
    teamdata::set_field_value(*field, club, 0, field->range.low);
    teamdata::encode_club(club, team.bytes.data() + teamdata::club_offset(0));
    for (int value = field->range.low - 2; value <= field->range.high + 2; ++value) {
      const bool inside = value >= field->range.low && value <= field->range.high;
      const teams::ImportResult result = teams::import_edits(team, edit_of(*field, value), "edits.csv", false);
      EXPECT_EQ(result.errors.empty(), inside) << value;
    }
  }
}

}  // namespace
