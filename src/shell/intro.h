#pragma once

namespace shell {

// The animated title screen; returns after a key.
void intro();

}  // namespace shell
