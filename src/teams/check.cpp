// The check walks every record the file holds through the column table: each field against
// the values the editor's keys make, each name against its field.
#include "teams/check.h"

#include <algorithm>

#include "teamdata/teamfile.h"
#include "teams/columns.h"
#include "teams/diff.h"

namespace teams {

namespace {

// Turns a loaded team into lines of text, one for each thing an editor save would not have
// produced. check_problems drives it: for each counted record it sends the club's own columns
// through check_field with slot -1, then each player slot's columns, and last it asks trailing
// about the bytes behind the records. The helpers only append or return text and the team is not
// changed, so an empty list means nothing was found.
void check_field(const Column& column, int k, const teamdata::club_info& club, int slot, std::vector<std::string>& lines) {
  const std::string place = record_place(k, club, slot) + ": " + std::string(column.name);
  if (column.kind == Kind::name) {
    // field() hands out a writable span because edits go through it too, hence the cast; here the
    // bytes are only read.
    const std::span<const char> field = column.field(const_cast<teamdata::club_info&>(club), slot);
    if (field.front() == '\0') lines.push_back(place + " is empty");
    else if (std::find(field.begin(), field.end(), '\0') == field.end())
      lines.push_back(place + " has no zero byte (more than " + std::to_string(column.name_length) + " characters)");
    return;
  }
  const int value = column.get(club, slot);
  const Range range = editor_range(column);
  // Both ends belong to the range: with 0..15, 15 passes while 16 and -1 are reported.
  if (value < range.low || value > range.high)
    lines.push_back(place + " " + std::to_string(value) + " is out of range (" + std::to_string(range.low) + ".." +
                    std::to_string(range.high) + ")");
}

std::string trailing(const Team& team) {
  const std::size_t end = teamdata::club_offset(team.records);
  // Leaving here also keeps the unsigned subtraction below from wrapping when the bytes end early.
  if (team.bytes.size() <= end) return "";
  const std::size_t extra = team.bytes.size() - end;
  std::string line = "trailing data: " + std::to_string(extra) + " bytes";
  // The England file's count byte is not used: its records are not counted by it.
  if (teamdata::is_england_file(base_name(team.path).c_str()) || extra % teamdata::club_record_size != 0) return line;
  // The division leaves no remainder here: 1368 bytes are 2 more records of 684.
  const std::size_t more = extra / teamdata::club_record_size;
  return line + (more == 1 ? ", one more record than the count" : ", " + std::to_string(more) + " more records than the count");
}

}  // namespace

std::vector<std::string> check_problems(const Team& team) {
  std::vector<std::string> lines;
  for (int k = 0; k < team.records; ++k) {
    const teamdata::club_info club = club_at(team, k);
    for (const Column& column : club_columns()) check_field(column, k, club, -1, lines);
    for (int slot = 0; slot < teamdata::players_per_club; ++slot)
      for (const Column& column : player_columns()) check_field(column, k, club, slot, lines);
  }
  if (const std::string line = trailing(team); !line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace teams
