# Shared by the window tests (sourced, not a test itself): a private Xvfb display, the
# editor in a fresh directory, and time-bounded waits for its window, screen and exit.
#
# The sourcing script sets EDIT and REPLAY (paths of the two programs) and calls, in order:
#   start_xvfb WIDTHxHEIGHT       DISPLAY is set to the new server
#   start_editor                  runs pitchora-edit in $WORK/cwd; EDITOR_PID
#   wait_for_window               WINDOW is its id
# then any of send_keys, wait_for_screen, wait_for_exit, and end_session to begin again.
# Everything started is ended when the script exits.

set -u

EDIT=$(realpath "$EDIT")
REPLAY=$(realpath "$REPLAY")

WORK=$(mktemp -d)
XVFB_PID=
EDITOR_PID=
WINDOW=
TITLE='Pitchora Team Editor v2.2'

# Ends the editor (if it still runs) and the display, so a script can start afresh. The
# editor is killed outright: SIGTERM is a close request it may answer with a question.
end_session() {
  [ -n "$EDITOR_PID" ] && kill -KILL "$EDITOR_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "$EDITOR_PID" ] && wait "$EDITOR_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && wait "$XVFB_PID" 2>/dev/null
  EDITOR_PID=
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
  number_file=$(mktemp -p "$WORK" display.XXXXXX)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number_file" \
    >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  retry_for 10 display_ready "$number_file" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(cat "$number_file")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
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

find_window() {
  WINDOW=$(xdotool search --onlyvisible --name "^${TITLE}\$" 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ]
}

wait_for_window() {
  retry_for 10 find_window || fail "no window titled \"$TITLE\" within 10 s"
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
  "$REPLAY" -C "$WORK/replay-cwd" --png "$WORK/replay.png" "$WORK/keys.txt" >"$WORK/replay.out" 2>&1
  local code=$?
  [ "$code" -eq 3 ] || fail "pitchora-replay ended with $code, not 3 (script used up): $(cat "$WORK/replay.out")"
  convert "$WORK/replay.png" -alpha off -sample "$((factor * 100))%" "$file" ||
    fail "could not scale the replay PNG"
}

# Number of differing pixels between two images (compare writes it to standard error).
pixel_difference() {
  compare -metric AE -alpha off "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1
}

same_screen() {
  capture "$WORK/window.png" && [ "$(pixel_difference "$WORK/window.png" "$1")" = 0 ]
}

# Waits until the window shows exactly the image in FILE.
wait_for_screen() {
  local file=$1 what=$2
  retry_for 10 same_screen "$file" && return 0
  local kept
  kept="${TMPDIR:-/tmp}/pitchora-window-$(basename "$0" .sh).png"
  cp "$WORK/window.png" "$kept" 2>/dev/null
  fail "the window never showed $what ($(pixel_difference "$WORK/window.png" "$file") pixels" \
    "differ; the last capture is kept as $kept)"
}

editor_gone() {
  ! kill -0 "$EDITOR_PID" 2>/dev/null
}

# Waits for the editor to end and sets EXIT_CODE.
wait_for_exit() {
  retry_for 10 editor_gone || fail "the editor did not end within 10 s ($1)"
  wait "$EDITOR_PID"
  EXIT_CODE=$?
  EDITOR_PID=
}

window_size() {
  xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}
