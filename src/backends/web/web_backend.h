// The browser edition's driver: the editor on the page's canvas and keys; runs until the
// page closes (web_backend.cpp).
#pragma once

#include <string_view>

#include "platform/console.h"

namespace platform {

// The name a team file is known by to the user (the menu's label of it; empty for none,
// else ended by a zero byte), for the page's list of the files opened.
using FileLabel = std::string_view (*)(std::string_view file_name);

int run_web(EditorMain editor, FileLabel label);

}  // namespace platform
