#!/bin/bash
# Real key presses reach the editor as the DOS bytes the replay program's script gives:
# cursor keys (and the keypad's, with NumLock off), keypad Enter, letters with and without
# Shift, "+" and "-" on the main row and on the keypad, Backspace, Ctrl with a letter (Ctrl+C
# too: in the window it is a key, never a close request), and a held key that repeats. They
# are typed into the file-name slot of the country menu, which shows each one.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

typed='<Space> <Down*6> <Right> <Right> <Enter> aB+-+-x <Backspace> <0x01> <Ctrl+C> <Ctrl+V>'
replay_png "$typed" 1 "$WORK/typed.png"
replay_png "$typed zzzzzzzzzzzz" 1 "$WORK/full.png"

start_xvfb 1024x768
start_editor
wait_for_window
send_keys space Down Down Down Down Down KP_Down Right Right KP_Enter \
  a B plus minus KP_Add KP_Subtract x BackSpace ctrl+a ctrl+c ctrl+v
wait_for_screen "$WORK/typed.png" "the typed name \"AB+-+-\" and the Ctrl+A, Ctrl+C and Ctrl+V glyphs"
# Held for a while, a key repeats until the slot's twelve characters are full.
xdotool keydown z && sleep 1.5 && xdotool keyup z || fail "xdotool could not hold a key"
wait_for_screen "$WORK/full.png" "the name filled up with repeated Z's"
echo "PASS"
