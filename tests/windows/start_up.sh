#!/bin/bash
# pitchora-edit.exe started as Explorer starts it, with no console and no standard output
# (under Wine on Xvfb, by Wine's start, which gives a window program neither): --help, --version and a wrong argument show a
# message box with the program's name as its title (the box is looked for with xdotool;
# Return closes it) and the exit code is as from a console; with an output of its own the
# text goes there and no box appears. A team file dropped on it (its path as the argument)
# starts the editor in that file's folder, where PrintScreen on the text sheet saves a text
# file with CRLF line ends.
# Usage: start_up.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
WINDOWS=$(realpath "$1")
REPLAY=$2
MAKE_DEMO=$(realpath "$3")
source "$(dirname "$0")/wine_window.bash"

start_xvfb 1024x768
EXE="$WORK/release/pitchora-edit.exe"

box_shown() { BOX=$(xdotool search --onlyvisible --name '^pitchora-edit$' 2>/dev/null | head -n 1) && [ -n "$BOX" ]; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# name | arguments | exit code
cases=(
  "help | --help | 0"
  "version | --version | 0"
  "missing folder | nowhere | 2"
  "unknown option | --fullscreen | 2"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name argument code <<<"$entry"
  read -r name <<<"$name"
  read -r argument <<<"$argument"
  read -r code <<<"$code"
  (cd "$WORK" && exec "$WINE" start /wait /unix "$EXE" "$argument" </dev/null >/dev/null 2>&1) &
  pid=$!
  retry_for 60 box_shown || fail "$name: no message box within 60 s"
  xdotool windowfocus --sync "$BOX" key --delay 100 Return 2>/dev/null || fail "$name: could not answer the box"
  retry_for 30 gone "$pid" || fail "$name: the program did not end after the box was closed"
  wait "$pid"
  status=$?
  [ "$status" = "$code" ] || fail "$name: exit code $status, not $code"
done

# With an output of its own (a file) the text goes there, as from a console.
(cd "$WORK" && timeout 60 "$WINE" "$EXE" --version >"$WORK/version.out" 2>&1)
[ "$(tr -d '\r' <"$WORK/version.out")" = "pitchora-edit $(sed -n 's/^#define PITCHORA_VERSION "\(.*\)"/\1/p' \
  "$(dirname "$0")/../../src/common/version.h")" ] || fail "--version into a file wrote: $(cat "$WORK/version.out")"
box_shown && fail "--version into a file showed a message box too"

# A dropped team file: the editor runs in its folder, so Enter on the menu's first entry
# loads that folder's team.000 and the save lands there as team.x00.
mkdir -p "$WORK/dropped" && cp -R "$WORK/demo/." "$WORK/dropped"
EDIT="$WORK/dropped-under-wine"
printf '#!/bin/sh\nexec %q %q %q\n' "$WINE" "$EXE" "$(printf 'Z:%s' "${WORK//\//\\}")\\dropped\\team.013" >"$EDIT"
chmod +x "$EDIT"
TITLE="$PROGRAM_TITLE - Z:${WORK//\//\\}\\dropped"
start_editor
retry_for 60 find_window || fail "no window titled \"$TITLE\" within 60 s after a dropped file"
xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"
replay_png "<Space>" 1 "$WORK/menu.png" "$WORK/demo"
replay_png "<Space> <Enter>" 1 "$WORK/clubs.png" "$WORK/demo"
pass_the_intro "$WORK/menu.png"
send_keys Return
wait_for_wine_screen "$WORK/clubs.png" "the club list of the dropped file's folder"
send_keys Escape y
retry_for 30 test -f "$WORK/dropped/team.x00" || fail "no team.x00 saved in the dropped file's folder: $(ls "$WORK/dropped")"
[ -e "$WORK/cwd/team.x00" ] && fail "the save went to the folder the program was started in"

replay_png "<Space> <Enter> <Enter> p" 1 "$WORK/sheet.png" "$WORK/demo"
"$REPLAY" -C "$WORK/replay-cwd" --text "$WORK/sheet.txt" "$WORK/keys.txt" >/dev/null 2>&1
send_keys space
wait_for_wine_screen "$WORK/menu.png" "the country menu after the save"
# team.x00 now holds the save: the menu asks whether to go on from it; n loads team.000.
send_keys Return n
wait_for_wine_screen "$WORK/clubs.png" "the club list again"
send_keys Return p
wait_for_wine_screen "$WORK/sheet.png" "the text sheet"
send_keys Print
retry_for 30 test -s "$WORK/dropped/pitchora-0001.txt" || fail "PrintScreen saved no pitchora-0001.txt: $(ls "$WORK/dropped")"
grep -q $'[^\r]$\|^$' "$WORK/dropped/pitchora-0001.txt" && fail "pitchora-0001.txt has lines without CRLF"
cmp -s <(tr -d '\r' <"$WORK/dropped/pitchora-0001.txt") "$WORK/sheet.txt" ||
  fail "pitchora-0001.txt is not the text sheet: $(diff <(tr -d '\r' <"$WORK/dropped/pitchora-0001.txt") "$WORK/sheet.txt" | head -n 5)"
echo "PASS"
