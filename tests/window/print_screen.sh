#!/bin/bash
# PrintScreen saves the screen in the editor's directory under the next free number, never
# over an existing file: the graphics screen as a PNG, the text screen as UTF-8 text, each
# the same as the replay program's output after the same keys. The window title names the
# file for a moment, and the key never reaches the editor.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

title() { xdotool getwindowname "$WINDOW"; }
title_is() { [ "$(title)" = "$1" ]; }
file_exists() { [ -f "$1" ]; }

# Waits for FILE from a PrintScreen, the title naming it, and the plain title again.
expect_capture() {
  local file=$1
  retry_for 10 file_exists "$WORK/cwd/$file" || fail "PrintScreen saved no $file"
  retry_for 10 title_is "$TITLE - saved $file" || fail "the title did not name $file: \"$(title)\""
  retry_for 10 title_is "$TITLE" || fail "the title stayed \"$(title)\""
}

mkdir "$WORK/demo" && "$(dirname "$EDIT")/make-demo-data" "$WORK/demo" >/dev/null ||
  fail "make-demo-data failed"
to_slot='<Space> <Down*6> <Right> <Right> <Enter>'  # typing in the menu's file-name slot
replay_png "$to_slot" 1 "$WORK/slot.png"
cp "$WORK/replay.png" "$WORK/slot-replay.png"
replay_png "$to_slot a" 1 "$WORK/slot-a.png"
replay_png '<Space> <Enter> <Enter> p' 1 "$WORK/sheet.png" "$WORK/demo"
"$REPLAY" -C "$WORK/replay-cwd" --text "$WORK/sheet.txt" "$WORK/keys.txt" >/dev/null 2>&1
[ $? -eq 3 ] || fail "pitchora-replay --text failed"

# The graphics screen, with number 1 already taken by a file of the user's.
start_xvfb 1024x768
mkdir -p "$WORK/cwd" && printf 'mine' >"$WORK/cwd/pitchora-0001.png"
start_editor
wait_for_window
send_keys space Down Down Down Down Down Down Right Right Return
wait_for_screen "$WORK/slot.png" "the file-name slot"
send_keys Print
expect_capture pitchora-0002.png
[ "$(pixel_difference "$WORK/cwd/pitchora-0002.png" "$WORK/slot-replay.png")" = 0 ] ||
  fail "pitchora-0002.png is not the screen the replay program shows"
[ "$(cat "$WORK/cwd/pitchora-0001.png")" = mine ] || fail "pitchora-0001.png was overwritten"
send_keys a  # a PrintScreen that reached the editor would have been typed before it
wait_for_screen "$WORK/slot-a.png" "the slot with \"A\" alone"
end_session

# The text screen: the team sheet of the first club of team.000.
start_xvfb 1024x768
cp -R "$WORK/demo" "$WORK/cwd"
start_editor
wait_for_window
send_keys space Return Return p
wait_for_screen "$WORK/sheet.png" "the text team sheet"
send_keys Print
expect_capture pitchora-0001.txt
cmp -s "$WORK/cwd/pitchora-0001.txt" "$WORK/sheet.txt" ||
  fail "pitchora-0001.txt is not the text the replay program gives: $(diff "$WORK/sheet.txt" "$WORK/cwd/pitchora-0001.txt" | head)"
wait_for_screen "$WORK/sheet.png" "the text team sheet still, after PrintScreen"
echo "PASS"
