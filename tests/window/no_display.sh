#!/bin/bash
# Without a display the graphics cannot start: the editor prints the graphics error with
# SDL's reason and the halt line on the terminal, reads one key (the end of input counts as
# one) and ends with exit code 1.
EDIT=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A program that hangs is caught by the time limit; Wine's start under load takes longer
# than a native start, so its wrapper gives a limit of its own.
limit="${NO_DISPLAY_TIMEOUT:-10}"
# what standard input holds
for input in nothing "one key"; do
  if [ "$input" = nothing ]; then : >"$WORK/stdin"; else printf 'x' >"$WORK/stdin"; fi
  (cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout "$limit" "$EDIT" <"$WORK/stdin" >"$WORK/out" 2>"$WORK/err")
  code=$?
  [ "$code" -eq 1 ] || fail "stdin with $input: exit code $code, not 1 ($(cat "$WORK/err"))"
  # "\n\nGraphics error: REASON\n< Press any key to halt >\n\n"
  awk 'NR <= 2 && $0 != "" {bad = 1}
       NR == 3 && !/^Graphics error: ./ {bad = 1}
       NR == 4 && $0 != "< Press any key to halt >" {bad = 1}
       NR >= 5 && $0 != "" {bad = 1}
       END {exit bad || NR != 5}' "$WORK/out" ||
    fail "stdin with $input: standard output is not the graphics error:$(printf '\n'; cat -A "$WORK/out")"
done
echo "PASS"
