#!/usr/bin/env bash
# The window program under Xvfb: its start-up against a minimal SDL program, the CPU time
# of its intro and of waiting for a key, and its peak memory over a full cycle.
# Usage: bench/window.sh BUILD_DIR ROWS_FILE
#
# Start-up: the time from starting a program to its first frame on the screen, timed by
# pitchora-first-frame, for pitchora-edit and for pitchora-sdl-floor (a window and one
# frame, the floor under any SDL program); the median of STARTS runs of each, and the CPU
# time pitchora-edit used until its first frame.
#
# pitchora-edit then runs on a private Xvfb display in a fresh demo directory. Its intro
# runs untouched for INTRO_SECONDS (the lines growing, then the boxes) and its CPU time is
# compared with the wall time. After the key
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
rows=$2
idle_seconds=${IDLE_SECONDS:-10}
intro_seconds=${INTRO_SECONDS:-6}
starts=${STARTS:-5}

# The display, the editor's start in $WORK/cwd, the waits for its window and exit, and the
# clean-up at exit: the same session the window tests run in.
EDIT="$build/pitchora-edit"
REPLAY="$build/pitchora-replay"
source "$here/../tests/window/xvfb_session.bash"

# A white root: a window is black only once it has been drawn.
start_xvfb 1280x1024 -wr

cpu_ticks() { awk '{print $14 + $15}' "/proc/$EDITOR_PID/stat"; }
now() { date +%s.%N; }
running() { kill -0 "$EDITOR_PID" 2>/dev/null || fail "pitchora-edit ended early"; }

mkdir "$WORK/cwd"
"$build/make-demo-data" "$WORK/cwd" >/dev/null
start_floor() {
  "$build/pitchora-sdl-floor" &
  EDITOR_PID=$!
}

# Starts a program with the command $1 (which sets EDITOR_PID) and sets STARTUP to the
# seconds until its first frame, TICKS to the CPU ticks it used until then.
time_first_frame() {
  "$build/pitchora-first-frame" >"$WORK/frame" &
  local watcher=$! t0
  retry_for 10 grep -qsx ready "$WORK/frame" || fail "pitchora-first-frame did not start"
  t0=$(now)
  "$1"
  wait "$watcher" || fail "pitchora-first-frame failed"
  STARTUP=$(awk -v t0="$t0" 'NR == 2 {printf "%.4f", $1 - t0}' "$WORK/frame")
  TICKS=$(cpu_ticks)
}
stop_program() {
  kill -KILL "$EDITOR_PID" 2>/dev/null || true
  wait "$EDITOR_PID" 2>/dev/null || true
  EDITOR_PID=
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for program in editor floor; do
  : >"$WORK/$program.times"
  for ((i = 0; i < starts; i++)); do
    time_first_frame "start_$program"
    echo "$STARTUP" >>"$WORK/$program.times"
    [ "$program" = floor ] || echo "$TICKS" >>"$WORK/editor.ticks"
    stop_program
  done
done
awk -v editor="$(median <"$WORK/editor.times")" -v floor="$(median <"$WORK/floor.times")" 'BEGIN {
  ratio = editor / floor
  printf "start to first frame (Xvfb): pitchora-edit / minimal SDL program presenting one frame"
  printf "\t%.0f ms\t%.0f ms\t%.2fx\t<= 1.5x\t%s\n", 1000 * editor, 1000 * floor, ratio, ratio <= 1.5 ? "met" : "MISSED"
}' >>"$rows"
awk -v ticks="$(median <"$WORK/editor.ticks")" -v hz="$(getconf CLK_TCK)" 'BEGIN {
  printf "CPU time of pitchora-edit from start to first frame\t%.2f s\t-\t-\t-\tmeasured\n", ticks / hz
}' >>"$rows"

# The run that the rest is measured on.
time_first_frame start_editor
# The window once it is mapped: a key sent earlier could be lost.
wait_for_window

# Appends the row of the editor's CPU time over the next $1 seconds against the wall
# time, named $2, with the goal "< $3%".
cpu_share_row() {
  local seconds=$1 name=$2 goal=$3 ticks_before wall_before
  running
  ticks_before=$(cpu_ticks)
  wall_before=$(now)
  sleep "$seconds"
  running
  # Clock ticks are 1/CLK_TCK s (0.01 s), a tenth of the waiting goal over 10 s.
  awk -v ticks="$(($(cpu_ticks) - ticks_before))" -v hz="$(getconf CLK_TCK)" -v t0="$wall_before" \
    -v t1="$(now)" -v name="$name" -v goal="$goal" 'BEGIN {
    cpu = ticks / hz; wall = t1 - t0; share = 100 * cpu / wall
    printf "%s: CPU time / wall time\t%.2f s CPU\t%.2f s wall\t%.2f%%\t< %s%%\t%s\n", name, cpu, wall,
      share, goal, share < goal ? "met" : "MISSED"
  }' >>"$rows"
}

# The intro, from its first frame: the lines grow, then a box every 300 ms.
cpu_share_row "$intro_seconds" "pitchora-edit in its intro (Xvfb)" 5

# The window shows the replay's picture of a screen (the window may scale it up).
shows_screen() {
  capture "$WORK/window.png" &&
    convert "$WORK/window.png" -alpha off -sample 640x480! "$WORK/window-640.png" &&
    [ "$(pixel_difference "$WORK/window-640.png" "$1")" = 0 ]
}

# The intro ends on a key; the menu is drawn at once, then the editor waits. The idle
# time is measured only once the window shows the menu.
replay_png '<Space>' 1 "$WORK/menu.png" "$WORK/cwd"
send_keys space
retry_for 10 shows_screen "$WORK/menu.png" ||
  fail "the window does not show the country menu after the intro key"
cpu_share_row "$idle_seconds" "pitchora-edit waiting for a key (country menu, Xvfb)" 1

# The rest of bench/cycle.keys, as key presses.
send_keys Return
sleep 0.5
send_keys Return
sleep 0.5
send_keys Down plus plus minus Right ctrl+Up Escape
sleep 0.5
send_keys Escape
sleep 0.5
send_keys y
retry_for 10 test -s "$WORK/cwd/team.x00" || fail "the save team.x00 was not written"
sleep 0.5
send_keys Return
sleep 0.5
running
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$EDITOR_PID/status")
send_keys Escape
wait_for_exit "Escape in the menu"
[ "$EXIT_CODE" -eq 0 ] || fail "pitchora-edit ended with $EXIT_CODE, not 0"
mkdir "$WORK/replay"
"$build/make-demo-data" "$WORK/replay" >/dev/null
"$REPLAY" -C "$WORK/replay" "$here/cycle.keys" >/dev/null ||
  fail "pitchora-replay did not end the cycle with 0"
cmp -s "$WORK/cwd/team.x00" "$WORK/replay/team.x00" ||
  fail "the window's save differs from pitchora-replay's: a key was lost or taken otherwise"
awk -v kb="$peak_kb" 'BEGIN {
  mib = kb / 1024
  printf "peak memory of pitchora-edit, full cycle (Xvfb)\t%.1f MiB\t-\t-\t<= 24 MiB\t%s\n", mib, mib <= 24 ? "met" : "MISSED"
}' >>"$rows"
