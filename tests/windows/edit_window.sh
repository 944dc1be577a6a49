#!/bin/bash
# pitchora-edit.exe under Wine on Xvfb: its window opens, takes keys typed with xdotool (past
# the intro, the first country of the menu, a club, a value stepped up, Escape twice, y),
# shows after each of them what the Linux pitchora-replay shows after the same keys, saves
# the screen on PrintScreen, saves team.x00 byte for byte as the replay does, and ends with
# exit code 0 and the farewell lines from the menu.
# Usage: edit_window.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
WINDOWS=$(realpath "$1")
REPLAY=$2
MAKE_DEMO=$(realpath "$3")
source "$(dirname "$0")/wine_window.bash"

same_image() { [ -s "$1" ] && [ "$(pixel_difference "$1" "$2")" = 0 ]; }

# Each step: the keys typed (xdotool names), the same keys as a key script, what then shows.
steps=(
  "space | <Space> | the country menu"
  "Return | <Enter> | the club list of team.000"
  "Return | <Enter> | the team screen of the first club"
  "plus | + | the first player's passing one higher"
  "Escape | <Esc> | the club list again"
  "Escape | <Esc> | the leave-country question"
  "y | y | the saved-file screen"
  "space | <Space> | the country menu after the save"
)

# The prefix's Wine server, which runs programs without a display (the replay table) and
# stays up until told to end, would host the window too, and fail to open it: it is ended
# first, and the editor starts a server of its own.
"$WINESERVER" -k 2>/dev/null
timeout 120 "$WINESERVER" -w || fail "the Wine server of the prefix did not end within 120 s"

script=
for ((i = 0; i < ${#steps[@]}; i++)); do
  IFS='|' read -r keys tokens screen <<<"${steps[i]}"
  script+="$tokens "
  replay_png "$script" 1 "$WORK/step-$i.png" "$WORK/demo"
done
cp -R "$WORK/replay-cwd/." "$WORK/replay-saved"

start_xvfb 1024x768
start_wine_editor
[ "$(window_size)" = 640x480 ] || fail "on a 1024x768 desktop the window is $(window_size), not 640x480"
for ((i = 0; i < ${#steps[@]}; i++)); do
  IFS='|' read -r keys tokens screen <<<"${steps[i]}"
  if [ "$i" -eq 0 ]; then
    pass_the_intro "$WORK/step-0.png"
    continue
  fi
  send_keys $keys
  wait_for_wine_screen "$WORK/step-$i.png" "$screen (after $keys)"
  [ "$keys" = plus ] || continue
  # PrintScreen reaches the program (Windows delivers only its release) and saves the
  # screen in the current directory.
  send_keys Print
  retry_for 30 same_image "$WORK/cwd/pitchora-0001.png" "$WORK/step-$i.png" ||
    fail "PrintScreen saved no pitchora-0001.png of the screen the window shows"
  rm "$WORK/cwd/pitchora-0001.png"
done
cmp "$WORK/replay-saved/team.x00" "$WORK/cwd/team.x00" >&2 ||
  fail "team.x00 differs from the one pitchora-replay saves after the same keys"

send_keys Escape
wait_for_wine_exit "after Escape in the menu"
[ "$EXIT_CODE" -eq 0 ] || fail "Escape in the menu ended the editor with $EXIT_CODE, not 0"
printf '%s <Esc>\n' "$script" >"$WORK/keys.txt"
(cd "$WORK/replay-saved" && "$REPLAY" "$WORK/keys.txt" >"$WORK/farewell.out")
cmp -s "$WORK/farewell.out" <(tr -d '\r' <"$WORK/editor.out") ||
  fail "standard output is not the farewell lines pitchora-replay prints: $(cat -A "$WORK/editor.out")"
echo "PASS"
