// copy and swap: a player over a player, or a club over a club, within one team file or
// between two. What moves is what the editor's player swap moves, for a club its name,
// coach, formation, kits and all sixteen players; the shirt number of a player moved alone
// stays with his slot, a club's division with the club's place, and every bit the records
// do not hold stays where it is.
#pragma once

#include <optional>
#include <string>

#include "teams/commands.h"

namespace teams {

struct TransferOptions {
  std::optional<std::string> target;  // copy: where TO's file is written, else its save name
  bool dry_run = false;
  bool reprice = false;
};

int copy_command(const std::string& from, const std::string& to, const TransferOptions& options, Output& output);
int swap_command(const std::string& a, const std::string& b, const TransferOptions& options, Output& output);

}  // namespace teams
