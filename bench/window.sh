#!/usr/bin/env bash
# The window program under Xvfb: CPU time while it waits for a key, and its peak memory
# over a full cycle. Usage: bench/window.sh BUILD_DIR ROWS_FILE
#
# pitchora-edit runs on a private Xvfb display in a fresh demo directory. After the key
# that ends the intro it waits in the country menu; its user and system time (from
# /proc/PID/stat) over IDLE_SECONDS of no input is compared with the wall time. Then the
# keys of bench/cycle.keys are typed (a country, a club, value edits, back, leave with a
# save, any key), VmHWM is read from /proc/PID/status before the Escape that ends it, and
# the saved file must be the one pitchora-replay saves with the same keys.
# Appends two tab-separated rows (measurement, editor, floor, ratio, goal, verdict).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
rows=$2
idle_seconds=${IDLE_SECONDS:-10}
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

# The server picks a free display number itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
retry_for 10 grep -qs '[0-9]' "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

mkdir "$work/demo"
"$build/make-demo-data" "$work/demo" >/dev/null
(cd "$work/demo" && exec "$build/pitchora-edit" </dev/null >"$work/editor.out" 2>"$work/editor.err") &
editor_pid=$!

# The window once it is mapped: a key sent earlier could be lost.
find_window() {
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
retry_for 10 find_window || fail "no window titled \"$title\" within 10 s"

send_keys() {
  xdotool windowfocus --sync "$window" key --delay 50 "$@" || fail "xdotool could not send $*"
}
running() { kill -0 "$editor_pid" 2>/dev/null || fail "pitchora-edit ended early"; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$editor_pid/stat"; }
now() { date +%s.%N; }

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
running
ticks_before=$(cpu_ticks)
wall_before=$(now)
sleep "$idle_seconds"
running
ticks_after=$(cpu_ticks)
wall_after=$(now)
# Clock ticks are 1/CLK_TCK s (0.01 s), a tenth of the goal over 10 s.
awk -v ticks="$((ticks_after - ticks_before))" -v hz="$(getconf CLK_TCK)" \
  -v t0="$wall_before" -v t1="$wall_after" 'BEGIN {
  cpu = ticks / hz; wall = t1 - t0; share = 100 * cpu / wall
  printf "pitchora-edit waiting for a key (country menu, Xvfb): CPU time / wall time"
  printf "\t%.2f s CPU\t%.2f s wall\t%.2f%%\t< 1%%\t%s\n", cpu, wall, share, share < 1 ? "met" : "MISSED"
}' >>"$rows"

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
  printf "peak memory of pitchora-edit, full cycle (Xvfb)\t%.1f MiB\t-\t-\t-\tmeasured\n", kb / 1024
}' >>"$rows"
