// The import: EDITS (a players or clubs CSV, told by its header, or the export's JSON)
// applied to a team file's bytes. Only the fields an edit changes are written; every other
// byte stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teams/dialect.h"
#include "teams/team.h"

namespace teams {

struct ImportResult {
  std::vector<unsigned char> bytes;  // the new file; empty when there are errors
  // Every fault found, each "PLACE: what is wrong" with PLACE the edits' name followed by
  // :LINE:COLUMN (CSV, and JSON syntax) or by the field's path in the JSON.
  std::vector<std::string> errors;
};

// How the edits are read and what follows them.
struct EditRules {
  std::optional<dialect::Encoding> encoding;  // else told by a byte order mark, or UTF-8
  char delimiter = 0;                         // 0: found from the header
  bool ignore_unknown = false;                // columns and fields of no known name are left out
  bool force = false;                         // apply edits that look like another file's
  // The price step afterwards over every club, or over the clubs the edits change; each
  // field player's price code is worked out from his skills.
  enum class Reprice { none, all, edited } reprice = Reprice::none;
};

// edits_name names the edits in messages; the errors come in the order of the edits' lines.
ImportResult import_edits(const Team& team, std::string_view edits, const std::string& edits_name, const EditRules& rules);
// The same applied to the team's own bytes, which are the new file when there are no
// errors (and only partly edited when there are): no copy of the file is made.
struct EditsApplied {
  std::vector<std::string> errors;
  bool changed = false;  // a byte of the file changed
};
EditsApplied import_edits_into(Team& team, std::string_view edits, const std::string& edits_name, const EditRules& rules);
// The same with the default rules, and the price step over every club with reprice.
ImportResult import_edits(const Team& team, std::string_view edits, const std::string& edits_name, bool reprice);

// The price step of --reprice over every club record of bytes, the file of team edited.
void reprice_file(const Team& team, std::vector<unsigned char>& bytes);

}  // namespace teams
