// The country menu's question before a load, when the chosen file has a saved copy beside
// it that holds other bytes: continue from the saved edits, or start from the file.
#pragma once

#include <string_view>

namespace shell {

enum class SavedEditsAnswer { saved_copy, file, back };

// Asks "NAME holds saved edits. Continue from them? (y/n)" in a box of the menu's message
// style beside the third column (the first sentence broken after NAME where the line would
// not fit there); waits for y or Y (saved_copy), n or N (file) or Escape (back), passing
// over every other key, then clears the box.
SavedEditsAnswer ask_saved_edits(std::string_view saved_name);

}  // namespace shell
