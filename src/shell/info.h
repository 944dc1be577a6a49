#pragma once

namespace shell {

// The two information pages, one key each; returns with the screen cleared and the menu's
// fixed texts drawn.
void info();
// The menu's fixed texts ("Load File->", "(*) = Empty", the credits line, the key hints).
void menu_fixed_texts();

}  // namespace shell
