// Shell completion scripts made from the command table: a command's options and arguments
// are completed as the table has them.
#pragma once

#include <string>
#include <string_view>

#include "teams/command_line.h"

namespace teams {

// The script for shell ("bash", "zsh" or "fish"); empty for another shell.
std::string completion_script(const CLI::App& app, const Choices& choices, std::string_view shell);

}  // namespace teams
