#!/usr/bin/env bash
# pitchora-teams is made of its own library, the team-file codec and common alone: neither
# the program nor any object of its library asks for a symbol of the platform layer, the
# screens, libpng or SDL, and the program loads neither library.
# Usage: links_alone.sh PROGRAM LIBRARY...
set -euo pipefail
program="$1"
shift
editor='(platform|display|editing|loadsave|shell)::|\bpng_|\bSDL_'
found=0
report() {
  echo "$1"
  echo "$2" | head -20
  found=1
}
symbols="$(nm -C "$program" | grep -E "$editor" || true)"
[ -z "$symbols" ] || report "$program holds the editor's or a screen library's symbols:" "$symbols"
for library in "$@"; do
  wanted="$(nm -C --undefined-only "$library" | grep -E "$editor" || true)"
  [ -z "$wanted" ] || report "$library needs the editor's or a screen library's symbols:" "$wanted"
done
loaded="$(ldd "$program" | grep -Ei 'libpng|libSDL' || true)"
[ -z "$loaded" ] || report "$program loads a screen library:" "$loaded"
exit "$found"
