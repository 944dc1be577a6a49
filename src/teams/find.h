// find TEXT [FILE|DIR]...: every player, coach and club whose name holds TEXT, without
// regard to case or accents, one line each with its place.
#pragma once

#include <string>
#include <vector>

#include "teams/commands.h"

namespace teams {

enum class FindFormat { lines, csv, json };

// 0 when something is found, 1 when nothing is, 2 on an error.
int find_command(const std::string& text, const std::vector<std::string>& arguments, FindFormat format, Output& output);

}  // namespace teams
