// The import: EDITS (a players or clubs CSV, told by its header, or the export's JSON)
// applied to a team file's bytes. Only the fields an edit changes are written; every other
// byte stays as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "teams/team.h"

namespace teams {

struct ImportResult {
  std::vector<unsigned char> bytes;  // the new file; empty when there are errors
  // Every fault found, each "PLACE: what is wrong" with PLACE the edits' name followed by
  // :LINE:COLUMN (CSV, and JSON syntax) or by the field's path in the JSON.
  std::vector<std::string> errors;
};

// edits_name names the edits in messages. With reprice, the price step runs over every
// club afterwards: each field player's price code is worked out from his skills.
ImportResult import_edits(const Team& team, std::string_view edits, const std::string& edits_name, bool reprice);

// The price step of --reprice over every club record of bytes, the file of team edited.
void reprice_file(const Team& team, std::vector<unsigned char>& bytes);

}  // namespace teams
