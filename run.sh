#!/usr/bin/env bash
# Builds the editor and starts it in DIR, by default in a fresh copy of the demo team
# files (never in the game's own data directory unless you name it).
#   ./run.sh [DIR]     the desktop editor
#   ./run.sh --web     the browser edition, built into build-web/ and served on this
#                      machine only (PORT, default 8000, sets the port)
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"

if [ "${1:-}" = --web ]; then
  "$root/tools/build_web.sh" "$root/build-web" >/dev/null
  port="${PORT:-8000}"
  echo "The editor is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build-web" "$port"
fi

"$root/tools/install_packages.sh" build
# build/ is this script's own (./test.sh builds elsewhere); the options are set each time,
# so none left from another configuration decides this build.
cmake -S "$root" -B "$root/build" -DPITCHORA_TESTS=OFF -DPITCHORA_WERROR=OFF -DPITCHORA_SANITIZE=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target pitchora-edit make-demo-data >/dev/null

if [ $# -ge 1 ]; then
  dir="$1"
else
  dir="$root/build/demo"
  rm -rf "$dir"
  "$root/build/make-demo-data" "$dir"
  echo "Demo team files in $dir"
fi
exec "$root/build/pitchora-edit" "$dir"
