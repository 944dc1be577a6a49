# Shared by the window tests and bench/window.sh (sourced, not run itself): a private Xvfb
# display, the editor in a fresh directory, and time-bounded waits for its window, screen
# and exit.
#
# The sourcing script sets EDIT and REPLAY (paths of the two programs) and calls, in order:
#   start_xvfb WIDTHxHEIGHT [XVFB OPTION...]   DISPLAY is set to the new server
#   start_window_manager          (optional) openbox on it
#   start_editor                  runs pitchora-edit in $WORK/cwd; EDITOR_PID
#   wait_for_window               WINDOW is its id
# then any of send_keys, wait_for_screen, wait_for_exit, and end_session to begin again.
# Everything started is ended when the script exits. A script may run under set -e.

set -u

EDIT=$(realpath "$EDIT")
REPLAY=$(realpath "$REPLAY")

# How long a wait may take before it fails: long enough for a loaded 2-core machine, where
# the editor, Xvfb and every capture share the cores with other work.
WAIT_SECONDS=30

WORK=$(mktemp -d)
XVFB_PID=
WM_PID=
EDITOR_PID=
WINDOW=
# The window's title: the program's name and the folder the editor works in.
PROGRAM_TITLE='Pitchora Team Editor v2.2'
TITLE="$PROGRAM_TITLE - $WORK/cwd"

# Ends the editor (if it still runs) and the display, so a script can start afresh. The
# editor is killed outright: SIGTERM is a close request it may answer with a question.
end_session() {
  local pid
  [ -z "$EDITOR_PID" ] || kill -KILL "$EDITOR_PID" 2>/dev/null || true
  for pid in $WM_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
  for pid in $EDITOR_PID $WM_PID $XVFB_PID; do wait "$pid" 2>/dev/null || true; done
  EDITOR_PID=
  WM_PID=
  XVFB_PID=
  WINDOW=
  rm -rf "$WORK/cwd"
}
trap 'end_session; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  local stream
  for stream in out err; do
    [ -s "$WORK/editor.$stream" ] || continue
    echo "--- editor's standard $stream:" >&2
    tail -n 20 "$WORK/editor.$stream" >&2
  done
  exit 1
}

# Repeats a command (the arguments after the first) every 0.1 s until it succeeds or the
# first argument's number of seconds has passed.
retry_for() {
  local end=$((SECONDS + $1))
  shift
  while [ "$SECONDS" -lt "$end" ]; do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# A display number the server picks itself, so parallel tests never collide. It writes the
# number and a newline once it accepts clients. Without -noreset the server starts afresh
# whenever its last client leaves, and a client connecting just then (the editor, while
# xdotool looks for its window) is turned away.
display_ready() { grep -qsx '[0-9][0-9]*' "$1"; }

start_xvfb() {
  local size=$1 number_file
  shift
  number_file=$(mktemp -p "$WORK" display.XXXXXX)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$number_file" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  retry_for "$WAIT_SECONDS" display_ready "$number_file" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(cat "$number_file")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Openbox on the display, once it has taken the screen over (it names its check window on
# the root window then).
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_window_manager() {
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  retry_for "$WAIT_SECONDS" wm_running || fail "openbox did not start: $(cat "$WORK/wm.log")"
}

# The editor's directory is $WORK/cwd; a script may fill it first. A background job of a
# script starts with SIGINT ignored (and a run under nohup with SIGHUP ignored); the editor
# gets both as a terminal's foreground job would.
# In a sanitizer build, the leak check at exit is off here: SDL and the X and D-Bus
# libraries it loads (and unloads) keep a few blocks of their own to the end. The editor's
# code is leak-checked by the replay tests, which run the same code headless.
start_editor() {
  mkdir -p "$WORK/cwd"
  (cd "$WORK/cwd" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    exec env --default-signal=INT,HUP "$EDIT" </dev/null >"$WORK/editor.out" \
    2>"$WORK/editor.err") &
  EDITOR_PID=$!
}

# The title is compared as it is, not as a pattern: a folder's name may hold any character.
find_window() {
  local id
  WINDOW=
  for id in $(xdotool search --onlyvisible --name "^${PROGRAM_TITLE} - " 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$TITLE" ] && WINDOW=$id && break
  done
  [ -n "$WINDOW" ]
}

# What the display and the editor were doing when a window did not come, so that a rare
# failure under load can be told apart from a hang of the editor.
window_report() {
  if editor_gone; then
    echo "the editor had ended"
  else
    echo "the editor was running: $(ps -o stat=,wchan= -p "$EDITOR_PID" 2>/dev/null | xargs)"
  fi
  echo "the display's windows:"
  xwininfo -root -tree 2>&1 | grep -E '0x[0-9a-f]+ "' | head -n 20
}

wait_for_window() {
  retry_for "$WAIT_SECONDS" find_window ||
    fail "no window titled \"$TITLE\" within $WAIT_SECONDS s; $(window_report)"
  xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"
}

# xdotool key arguments (key names), typed into the window with real key events.
send_keys() {
  xdotool windowfocus --sync "$WINDOW" key --delay 30 "$@" || fail "xdotool could not send $*"
}

# The window as an image file.
capture() {
  import -window "$WINDOW" "$1" 2>/dev/null
}

# The replay program's PNG after KEYS (a key script), scaled by FACTOR, written to FILE;
# run in DIR when given (a copy of it, so DIR stays as it is).
replay_png() {
  local keys=$1 factor=$2 file=$3 dir=${4:-}
  printf '%s\n' "$keys" >"$WORK/keys.txt"
  rm -rf "$WORK/replay-cwd" && mkdir "$WORK/replay-cwd"
  [ -z "$dir" ] || cp -R "$dir/." "$WORK/replay-cwd"
  local code=0
  "$REPLAY" -C "$WORK/replay-cwd" --png "$WORK/replay.png" "$WORK/keys.txt" >"$WORK/replay.out" 2>&1 || code=$?
  [ "$code" -eq 3 ] || fail "pitchora-replay ended with $code, not 3 (script used up): $(cat "$WORK/replay.out")"
  convert "$WORK/replay.png" -alpha off -sample "$((factor * 100))%" "$file" ||
    fail "could not scale the replay PNG"
}

# Number of differing pixels between two images (compare writes it to standard error).
pixel_difference() {
  compare -metric AE -alpha off "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1
}

image_size() {
  identify -format '%wx%h' "$1" 2>/dev/null
}

# The capture must be the image's size: compare counts only the pixels both images have, and
# a capture holds only the part of the window that is on the screen.
same_screen() {
  capture "$WORK/window.png" && [ "$(image_size "$WORK/window.png")" = "$2" ] &&
    [ "$(pixel_difference "$WORK/window.png" "$1")" = 0 ]
}

# Waits until the window shows exactly the image in FILE.
wait_for_screen() {
  local file=$1 what=$2 size
  size=$(image_size "$file")
  retry_for "$WAIT_SECONDS" same_screen "$file" "$size" && return 0
  local kept
  kept="${TMPDIR:-/tmp}/pitchora-window-$(basename "$0" .sh).png"
  cp "$WORK/window.png" "$kept" 2>/dev/null
  fail "the window never showed $what within $WAIT_SECONDS s (a $(image_size "$WORK/window.png")" \
    "capture for a $size image, $(pixel_difference "$WORK/window.png" "$file") pixels differ;" \
    "the last capture is kept as $kept)"
}

editor_gone() {
  ! kill -0 "$EDITOR_PID" 2>/dev/null
}

# Waits for the editor to end and sets EXIT_CODE.
wait_for_exit() {
  retry_for "$WAIT_SECONDS" editor_gone || fail "the editor did not end within $WAIT_SECONDS s ($1)"
  EXIT_CODE=0
  wait "$EDITOR_PID" || EXIT_CODE=$?
  EDITOR_PID=
}

window_size() {
  xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

window_has_size() {
  [ "$(window_size)" = "$1" ]
}

# Moves the window's top left corner to X,Y and gives it the size WIDTHxHEIGHT, then waits
# until X reports that geometry.
place_window() {
  local x=$1 y=$2 size=$3
  xdotool windowmove --sync "$WINDOW" "$x" "$y" windowsize --sync "$WINDOW" "${size%x*}" "${size#*x}" ||
    fail "could not place the window at $x,$y with the size $size"
  retry_for "$WAIT_SECONDS" window_has_size "$size" ||
    fail "the window is $(window_size), not the $size it was given, after $WAIT_SECONDS s"
}
