#!/bin/bash
# Closing pitchora-edit.exe's window under Wine (Alt+F4, which Windows turns into the same
# close message as the close button) is a close request as on Linux: in the country menu it
# ends the editor with 0; with a country open it brings the leave-country question, where y
# still saves (the file the Linux replay saves) and a second close ends without saving.
# Usage: close_window.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
WINDOWS=$(realpath "$1")
REPLAY=$2
MAKE_DEMO=$(realpath "$3")
source "$(dirname "$0")/wine_window.bash"

replay_png "<Space>" 1 "$WORK/menu.png"
replay_png "<Space> <Enter> <Enter> + <Esc> <Esc>" 1 "$WORK/leave.png" "$WORK/demo"
replay_png "<Space> <Enter> <Enter> + <Esc> <Esc> y" 1 "$WORK/saved.png" "$WORK/demo"
cp "$WORK/replay-cwd/team.x00" "$WORK/replay-team.x00"

start_xvfb 1024x768
start_wine_editor
pass_the_intro "$WORK/menu.png"
send_keys alt+F4
wait_for_wine_exit "after a close in the menu"
[ "$EXIT_CODE" -eq 0 ] || fail "a close in the menu ended the editor with $EXIT_CODE, not 0"

# second action after the first close, whether team.x00 is then written
for second in y alt+F4; do
  start_wine_editor
  pass_the_intro "$WORK/menu.png"
  send_keys Return Return plus alt+F4
  wait_for_wine_screen "$WORK/leave.png" "the leave-country question after a close"
  send_keys "$second"
  if [ "$second" = y ]; then
    wait_for_wine_screen "$WORK/saved.png" "the saved-file screen"
    cmp "$WORK/replay-team.x00" "$WORK/cwd/team.x00" >&2 || fail "close, then y: team.x00 differs from the replay's"
    send_keys space
  fi
  wait_for_wine_exit "after a close, then $second"
  [ "$EXIT_CODE" -eq 0 ] || fail "close, then $second: exit code $EXIT_CODE, not 0"
  [ "$second" = y ] || [ ! -e "$WORK/cwd/team.x00" ] || fail "close, then close: team.x00 was written"
done
echo "PASS"
