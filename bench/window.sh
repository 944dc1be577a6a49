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
title='Pitchora Team Editor v2.2'

work=$(mktemp -d)
xvfb_pid=
editor_pid=
cleanup() {
  local pid
  for pid in $editor_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "bench/window.sh: $*" >&2
  [ -s "$work/editor.err" ] && tail -n 20 "$work/editor.err" >&2
  exit 1
}

# Runs a command every 0.1 s until it succeeds, for at most SECONDS seconds.
retry_for() {
  local tries=$(($1 * 10))
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# The server picks a free display number itself. A white root: a window is black only once
# it has been drawn.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -wr -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
retry_for 10 grep -qs '[0-9]' "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

cpu_ticks() { awk '{print $14 + $15}' "/proc/$editor_pid/stat"; }
now() { date +%s.%N; }
running() { kill -0 "$editor_pid" 2>/dev/null || fail "pitchora-edit ended early"; }

mkdir "$work/demo"
"$build/make-demo-data" "$work/demo" >/dev/null
start_editor() {
  (cd "$work/demo" && exec "$build/pitchora-edit" </dev/null >"$work/editor.out" 2>"$work/editor.err") &
  editor_pid=$!
}
start_floor() {
  "$build/pitchora-sdl-floor" &
  editor_pid=$!
}

# Starts a program with the command $1 (which sets editor_pid) and sets STARTUP to the
# seconds until its first frame, TICKS to the CPU ticks it used until then.
time_first_frame() {
  "$build/pitchora-first-frame" >"$work/frame" &
  local watcher=$! t0
  retry_for 10 grep -qsx ready "$work/frame" || fail "pitchora-first-frame did not start"
  t0=$(now)
  "$1"
  wait "$watcher" || fail "pitchora-first-frame failed"
  STARTUP=$(awk -v t0="$t0" 'NR == 2 {printf "%.4f", $1 - t0}' "$work/frame")
  TICKS=$(cpu_ticks)
}
stop_program() {
  kill -KILL "$editor_pid" 2>/dev/null || true
  wait "$editor_pid" 2>/dev/null || true
  editor_pid=
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for program in editor floor; do
  : >"$work/$program.times"
  for ((i = 0; i < starts; i++)); do
    time_first_frame "start_$program"
    echo "$STARTUP" >>"$work/$program.times"
    [ "$program" = floor ] || echo "$TICKS" >>"$work/editor.ticks"
    stop_program
  done
done
awk -v editor="$(median <"$work/editor.times")" -v floor="$(median <"$work/floor.times")" 'BEGIN {
  ratio = editor / floor
  printf "start to first frame (Xvfb): pitchora-edit / minimal SDL program presenting one frame"
  printf "\t%.0f ms\t%.0f ms\t%.2fx\t<= 1.5x\t%s\n", 1000 * editor, 1000 * floor, ratio, ratio <= 1.5 ? "met" : "MISSED"
}' >>"$rows"
awk -v ticks="$(median <"$work/editor.ticks")" -v hz="$(getconf CLK_TCK)" 'BEGIN {
  printf "CPU time of pitchora-edit from start to first frame\t%.2f s\t-\t-\t-\tmeasured\n", ticks / hz
}' >>"$rows"

# The run that the rest is measured on.
time_first_frame start_editor

# The window once it is mapped: a key sent earlier could be lost.
find_window() {
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
retry_for 10 find_window || fail "no window titled \"$title\" within 10 s"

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

send_keys() {
  xdotool windowfocus --sync "$window" key --delay 50 "$@" || fail "xdotool could not send $*"
}

# The window shows the replay's picture of a screen (the window may scale it up).
shows_screen() {
  import -window "$window" "$work/window.png" 2>/dev/null &&
    convert "$work/window.png" -alpha off -sample 640x480! "$work/window-640.png" &&
    [ "$(compare -metric AE -alpha off "$work/window-640.png" "$1" null: 2>&1 >/dev/null |
      cut -d' ' -f1)" = 0 ]
}

# The intro ends on a key; the menu is drawn at once, then the editor waits. The idle
# time is measured only once the window shows the menu.
printf '<Space>\n' >"$work/menu.keys"
"$build/pitchora-replay" -C "$work/demo" --png "$work/menu.png" "$work/menu.keys" >/dev/null ||
  [ $? -eq 3 ] || fail "pitchora-replay could not draw the menu"
send_keys space
retry_for 10 shows_screen "$work/menu.png" ||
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
retry_for 10 test -s "$work/demo/team.x00" || fail "the save team.x00 was not written"
sleep 0.5
send_keys Return
sleep 0.5
running
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$editor_pid/status")
send_keys Escape
editor_gone() { ! kill -0 "$editor_pid" 2>/dev/null; }
retry_for 10 editor_gone || fail "pitchora-edit did not end after Escape in the menu"
code=0
wait "$editor_pid" || code=$?
editor_pid=
[ "$code" -eq 0 ] || fail "pitchora-edit ended with $code, not 0"
mkdir "$work/replay"
"$build/make-demo-data" "$work/replay" >/dev/null
"$build/pitchora-replay" -C "$work/replay" "$here/cycle.keys" >/dev/null ||
  fail "pitchora-replay did not end the cycle with 0"
cmp -s "$work/demo/team.x00" "$work/replay/team.x00" ||
  fail "the window's save differs from pitchora-replay's: a key was lost or taken otherwise"
awk -v kb="$peak_kb" 'BEGIN {
  mib = kb / 1024
  printf "peak memory of pitchora-edit, full cycle (Xvfb)\t%.1f MiB\t-\t-\t<= 24 MiB\t%s\n", mib, mib <= 24 ? "met" : "MISSED"
}' >>"$rows"
