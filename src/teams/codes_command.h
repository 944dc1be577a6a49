// codes: what each column of the export accepts, read from the editor's own tables.
#pragma once

#include <optional>
#include <string>

#include "teams/commands.h"

namespace teams {

enum class CodesFormat { text, csv, json };

// Every coded column's codes and labels, every number column's range and the price table
// (the price column's codes with the labels the editor shows); with column, that column's
// alone (any case). 2 and a message for a name that is no such column.
int codes_command(const std::optional<std::string>& column, CodesFormat format, Output& output);

}  // namespace teams
