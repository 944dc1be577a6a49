// The two programs' drivers: each sets up its backend, runs the editor and turns its end
// into the exit code.
#pragma once

namespace platform {

using EditorMain = int (*)();

// pitchora-edit: the SDL2 window.
int run_window(EditorMain editor);
// pitchora-replay: headless, keys from a script, outputs as the options ask.
int run_replay(int argc, char** argv, EditorMain editor);
// The browser edition: the page's canvas and keys; runs until the page closes.
int run_web(EditorMain editor);

}  // namespace platform
