// The export: one row a player or one row a club as CSV, or the whole file as JSON.
#pragma once

#include <string>

#include "teams/team.h"

namespace teams {

enum class Format { csv_players, csv_clubs, json };

std::string export_team(const Team& team, Format format);

}  // namespace teams
