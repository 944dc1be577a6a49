#!/usr/bin/env bash
# Draws the desktop icons into packaging/icons/ and the Windows programs' icon file
# packaging/windows/pitchora.ico (committed, so a build needs no drawing).
# Usage: tools/make_icons.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target make-icons >/dev/null
rm -rf "$root/packaging/icons"
"$build/tools/make-icons" "$root/packaging/icons" "$root/packaging/windows/pitchora.ico"
echo "icons written to $root/packaging/icons and $root/packaging/windows/pitchora.ico"
