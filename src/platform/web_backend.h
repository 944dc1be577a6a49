// The browser edition's driver: the editor on the page's canvas and keys; runs until the
// page closes (web_backend.cpp).
#pragma once

#include "platform/console.h"

namespace platform {

int run_web(EditorMain editor);

}  // namespace platform
