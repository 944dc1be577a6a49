#!/bin/bash
# The window: its title; twice the screen's size when the desktop has room, else the
# screen's own size; its pixels equal the replay program's screen after the same keys,
# scaled; and after a resize the largest whole scale that fits, centred between black bars.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

replay_png "<Space>" 1 "$WORK/menu-1x.png"  # the country menu, once the intro has its key
replay_png "<Space>" 2 "$WORK/menu-2x.png"

# desktop, window size, screen image
cases=(
  "1024x768 640x480 $WORK/menu-1x.png"
  "1600x1200 1280x960 $WORK/menu-2x.png"
)
for c in "${cases[@]}"; do
  read -r desktop size image <<<"$c"
  start_xvfb "$desktop"
  start_editor
  wait_for_window
  [ "$(window_size)" = "$size" ] || fail "on a $desktop desktop the window is $(window_size), not $size"
  send_keys space
  wait_for_screen "$image" "the country menu at $size"
  end_session
done

# window size, image scale, left and top of the screen in it
resizes=(
  "1500x1100 2 110 70"
  "1000x700 1 180 110"
)
start_xvfb 1600x1200
start_editor
wait_for_window
send_keys space
for r in "${resizes[@]}"; do
  read -r size scale left top <<<"$r"
  convert -size "$size" xc:black "$WORK/menu-${scale}x.png" -geometry "+$left+$top" -composite \
    -alpha off "$WORK/letterboxed.png" || fail "could not compose the expected image"
  xdotool windowsize --sync "$WINDOW" "${size%x*}" "${size#*x}" || fail "could not resize to $size"
  wait_for_screen "$WORK/letterboxed.png" "the menu at scale $scale centred in $size"
done
echo "PASS"
