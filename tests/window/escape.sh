#!/bin/bash
# Waiting for a key in the country menu costs no CPU time; Escape there ends the editor
# with exit code 0, its farewell lines on standard output.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

replay_png "<Space>" 1 "$WORK/menu.png"
start_xvfb 1024x768
start_editor
wait_for_window
send_keys space
wait_for_screen "$WORK/menu.png" "the country menu"

# User plus system time in clock ticks (1/100 s) over two idle seconds: a loop that polls
# would use close to 200.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$EDITOR_PID/stat"; }
before=$(cpu_ticks)
sleep 2
used=$(($(cpu_ticks) - before))
[ "$used" -le 10 ] || fail "waiting in the menu used $used ticks of CPU time in 2 s"

send_keys Escape
wait_for_exit "after Escape in the menu"
[ "$EXIT_CODE" -eq 0 ] || fail "Escape in the menu ended the editor with $EXIT_CODE, not 0"
awk 'NR == 1 && /^  [^ ]/ {a = 1} NR == 2 && /^     [^ ]/ {b = 1} NR == 3 && /^         [^ ]/ {c = 1}
     END {exit !(a && b && c)}' "$WORK/editor.out" ||
  fail "the farewell lines are not on standard output: $(cat "$WORK/editor.out")"
echo "PASS"
