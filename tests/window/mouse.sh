#!/bin/bash
# The mouse in the real window: in a window letterboxed around the screen at twice its size,
# a click lands on the team screen's field under the pointer, and a wheel notch over another
# field steps its value; each time the window shows what pitchora-replay shows after the same
# cursor moves typed with the arrows.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

mkdir "$WORK/demo" && "$(dirname "$REPLAY")/make-demo-data" "$WORK/demo" >/dev/null ||
  fail "make-demo-data failed"

# The window of 1500x1100 shows the screen at scale 2 from (110, 70).
left=110
top=70
letterboxed() {
  replay_png "$1" 2 "$WORK/scaled.png" "$WORK/demo"
  convert -size 1500x1100 xc:black "$WORK/scaled.png" -geometry "+$left+$top" -composite -alpha off "$2" ||
    fail "could not compose the expected image"
}
opened='<Space> <Enter> <Enter>'  # past the intro, team.000, its first club
letterboxed "$opened" "$WORK/team.png"
letterboxed "$opened <Down*5> <Right*3>" "$WORK/clicked.png"
letterboxed "$opened <Down*5> <Right*3> <Down*2> <Left> +" "$WORK/wheeled.png"

# The window position of screen position ($1, $2).
window_x() { echo $((left + 2 * $1)); }
window_y() { echo $((top + 2 * $1)); }

start_xvfb 1600x1200
cp -R "$WORK/demo/." "$WORK/cwd"
start_editor
wait_for_window
# At the top left corner, so all of the window is on the screen and in each capture.
place_window 0 0 1500x1100
send_keys space Return Return
wait_for_screen "$WORK/team.png" "the team screen of the first club, letterboxed"

# Player 5's tackling (487..509 x 177..189).
xdotool mousemove --window "$WINDOW" "$(window_x 490)" "$(window_y 180)" click 1 ||
  fail "xdotool could not click"
wait_for_screen "$WORK/clicked.png" "the cursor on player 5's tackling after the click"

# Player 7's heading (447..469 x 217..229), one notch up.
xdotool mousemove --window "$WINDOW" "$(window_x 458)" "$(window_y 222)" click 4 ||
  fail "xdotool could not turn the wheel"
wait_for_screen "$WORK/wheeled.png" "player 7's heading raised by the wheel"
echo "PASS"
