#!/usr/bin/env bash
# Makes the pictures in docs/ with pitchora-replay on a fresh copy of the demo team files.
# Usage: docs/make_screenshots.sh [BUILD_DIR]   (default: build-test, as ./test.sh leaves it)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-test}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/make-demo-data" "$work"

shot() {  # shot NAME KEYS: the screen where the keys leave the editor waiting
  printf '%s\n' "$2" | "$build/pitchora-replay" -C "$work" --seed 7 --png "$root/docs/$1.png" - >/dev/null || true
}

# The intro as it stands after 25 s, when the waiting key ends it.
printf '%s\n' '<Idle:25000> x' | "$build/pitchora-replay" -C "$work" --seed 7 --frames "$work/frames" - >/dev/null || true
cp "$work/frames/frame-0001.png" "$root/docs/intro.png"

shot menu        'x'
shot info1       'x i'
shot info2       'x i x'
shot england     'x <Down*8> <Enter>'
shot clublist    'x <Enter>'
shot teamscreen  'x <Enter> <Enter> <Right*2> <Down*3>'
shot cheat       'x <Enter> <Enter> <Down*2> Z X . .'
shot textsheet   'x <Enter> <Enter> p'
shot save        'x <Enter> <Esc> y'
echo "pictures written to $root/docs"
