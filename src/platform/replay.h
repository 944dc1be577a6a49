// pitchora-replay's driver: the editor headless, keys from a key file, outputs as the
// options ask (replay.cpp).
#pragma once

#include "platform/console.h"

namespace platform {

int run_replay(int argc, char** argv, EditorMain editor);

}  // namespace platform
