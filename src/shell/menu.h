// The country menu, its message box, and the England choice.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/editor_state.h"
#include "teamdata/teamfile.h"

namespace shell {

// Runs the menu, its box where state.box puts it, until a team file was chosen
// that can be read (state.country.land holds its name, state.toets Enter, file its bytes for the
// load): the chosen file, or its saved copy when that holds other bytes and the user takes
// it; returns false on Escape, which ends the program.
bool country_menu(EditorState& state, teamdata::FileBytes& file);
// The title of the menu's box for a file that another program holds open.
inline constexpr const char* held_file_title = "In use by another program:";
// The menu's message box ("File not found:", "File too short:", held_file_title) with the
// name; waits for a key and clears the box.
void file_box(std::string_view title, std::string_view name);
// The England choice screen; returns premier: 1 for the first half, 0 for the second.
int16_t england_choice();
// The 86 labels, as copied into state.landen at start-up.
void copy_menu_labels(EditorState& state);
// The label of the menu entry that opens a team file of this name (team.0NN, any case);
// empty for a name no entry opens. The label's characters end in a zero byte.
std::string_view menu_label_of(std::string_view file_name);

}  // namespace shell
