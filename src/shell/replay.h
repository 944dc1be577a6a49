// pitchora-replay's driver: the editor headless, keys from a key file, outputs as the
// options ask (replay.cpp).
#pragma once

#include "platform/console.h"

namespace shell {

int run_replay(int argc, char** argv, platform::EditorMain editor);

}  // namespace shell
