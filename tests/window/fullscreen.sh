#!/bin/bash
# Alt+Enter makes the window cover the whole display, with the screen at the largest whole
# scale that fits, centred; Alt+Enter again gives the window back its place and size. Both
# with a window manager (openbox), which makes windows fullscreen on request, and without
# one, where the editor moves the window itself.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

replay_png "<Space>" 2 "$WORK/menu-2x.png"
convert -size 1600x1200 xc:black "$WORK/menu-2x.png" -geometry +160+120 -composite -alpha off \
  "$WORK/fullscreen.png" || fail "could not compose the expected image"

window_place() {
  xwininfo -id "$WINDOW" |
    awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
         /Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h "+" x "+" y}'
}
window_at() { [ "$(window_place)" = "$1" ]; }

for manager in none openbox; do
  start_xvfb 1600x1200
  [ "$manager" = none ] || start_window_manager
  start_editor
  wait_for_window
  send_keys space
  wait_for_screen "$WORK/menu-2x.png" "the country menu ($manager)"
  windowed=$(window_place)
  send_keys alt+Return
  retry_for "$WAIT_SECONDS" window_at 1600x1200+0+0 ||
    fail "Alt+Enter ($manager): the window is $(window_place), not the whole 1600x1200 display"
  wait_for_screen "$WORK/fullscreen.png" "the menu at scale 2 centred on the whole display ($manager)"
  send_keys alt+Return
  retry_for "$WAIT_SECONDS" window_at "$windowed" ||
    fail "Alt+Enter twice ($manager): the window is $(window_place), not $windowed as before"
  wait_for_screen "$WORK/menu-2x.png" "the menu in the window again ($manager)"
  end_session
done
echo "PASS"
