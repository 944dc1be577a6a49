// pitchora-edit's driver: the editor in the SDL2 window (sdl_window.cpp). The header holds
// no SDL type, so the program's main needs no SDL.
#pragma once

#include "platform/console.h"

namespace platform {

int run_window(EditorMain editor);

}  // namespace platform
