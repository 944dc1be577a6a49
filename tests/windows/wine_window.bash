# Shared by the Windows window tests (sourced): the session of ../window/xvfb_session.bash
# with pitchora-edit.exe under Wine as the editor, and waits with wider bounds than the Linux
# window tests', since Wine starts slowly. The sourcing script sets WINDOWS (the Windows
# build, whose release zip is unpacked), REPLAY (the Linux pitchora-replay) and MAKE_DEMO
# (make-demo-data).
source "$(dirname "${BASH_SOURCE[0]}")/wine.bash"
EDIT=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb_session.bash"

# The editor's directory as the Windows program names it: Wine's drive Z: and backslashes.
TITLE="$PROGRAM_TITLE - Z:${WORK//\//\\}\\cwd"

# xvfb_session runs $EDIT in the editor's directory; here that is Wine with the program.
unpack_release "$WINDOWS" "$WORK/release"
EDIT="$WORK/pitchora-edit-under-wine"
printf '#!/bin/sh\nexec %q %q\n' "$WINE" "$WORK/release/pitchora-edit.exe" >"$EDIT"
chmod +x "$EDIT"

# The prefix's Wine server, which runs programs without a display (the replay table) and
# stays up until told to end, would host the window too, and fail to open it: it is ended
# first, and the editor starts a server of its own.
"$WINESERVER" -k 2>/dev/null
timeout 120 "$WINESERVER" -w || fail "the Wine server of the prefix did not end within 120 s"

mkdir -p "$WORK/demo" && "$MAKE_DEMO" "$WORK/demo" >/dev/null || fail "make-demo-data failed"

# Starts the editor in a fresh copy of the demo data and waits for its window.
start_wine_editor() {
  rm -rf "$WORK/cwd" && mkdir -p "$WORK/cwd" && cp -R "$WORK/demo/." "$WORK/cwd"
  start_editor
  retry_for 60 find_window || fail "no window titled \"$TITLE\" within 60 s"
  xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"
}

wait_for_wine_screen() {
  retry_for 30 same_screen "$1" "$(image_size "$1")" && return 0
  local kept="${TMPDIR:-/tmp}/pitchora-window-wine-$(basename "$0" .sh).png"
  cp "$WORK/window.png" "$kept" 2>/dev/null
  fail "the window never showed $2 (the last capture is kept as $kept)"
}

# Types Space until the window shows the country menu (in $1). A new Wine window may take
# its first keys before it is ready for them; a Space more in the menu changes nothing.
pass_the_intro() {
  local end=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$end" ]; do
    send_keys space
    retry_for 5 same_screen "$1" "$(image_size "$1")" && return 0
  done
  wait_for_wine_screen "$1" "the country menu"
}

# Waits for the editor to end and sets EXIT_CODE.
wait_for_wine_exit() {
  retry_for 30 editor_gone || fail "the editor did not end within 30 s ($1)"
  wait "$EDITOR_PID"
  EXIT_CODE=$?
  EDITOR_PID=
}
