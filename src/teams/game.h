// Putting edits into the game and back. The game's own team file changes only here: apply
// puts a saved copy in its place after keeping the game's file once in originals/ beside
// it, restore puts that original back, status tells each team file's state.
#pragma once

#include <optional>
#include <string>

#include "teams/commands.h"

namespace teams {

// apply FILE [--from OTHER]: OTHER (by default FILE's saved copy) in place of FILE.
int apply_command(const std::string& file, const std::optional<std::string>& from, Output& output);
// restore FILE: originals/FILE in place of FILE, the replaced file kept as FILE.bak.
int restore_command(const std::string& file, Output& output);
// status [DIR]: a line per team file of DIR: original, applied or changed, and its saved copy.
int status_command(const std::string& directory, Output& output);

// The file where originals/ keeps FILE's original: the name on disk when there is one.
std::string original_of(const std::string& file);

}  // namespace teams
