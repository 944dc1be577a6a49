#!/bin/bash
# A close request (the window manager's close, SIGTERM, SIGINT, or SIGHUP from the closed
# terminal) reaches the editor once per request. In the country menu it ends the editor as
# Escape does. With a country open it leads to the leave-country question, where y still
# saves; a second close there ends the editor without saving. SIGQUIT keeps its default.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

# What a window manager sends when the user clicks the close button.
cc -x c -o "$WORK/wm-delete" - -lX11 <<'C' || fail "could not build the WM_DELETE_WINDOW sender"
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc != 2) return 2;
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
C

send_close() {
  case $1 in
    window) "$WORK/wm-delete" "$WINDOW" || fail "could not send WM_DELETE_WINDOW" ;;
    *) kill -s "$1" "$EDITOR_PID" || fail "could not send SIG$1" ;;
  esac
}

mkdir "$WORK/demo" && "$(dirname "$EDIT")/make-demo-data" "$WORK/demo" >/dev/null || fail "make-demo-data failed"
replay_png "<Space>" 1 "$WORK/menu.png"
replay_png "<Space> <Enter> <Esc>" 1 "$WORK/leave.png" "$WORK/demo"

start_xvfb 1024x768
for request in window TERM INT HUP; do
  start_editor
  wait_for_window
  send_keys space
  wait_for_screen "$WORK/menu.png" "the country menu"
  send_close "$request"
  wait_for_exit "after a close request ($request)"
  [ "$EXIT_CODE" -eq 0 ] || fail "a close request ($request) in the menu ended with $EXIT_CODE, not 0"
done

# the first close, the second action (y or another close), whether team.x00 is written
cases=(
  "window y saved"
  "window window not-saved"
  "HUP y saved"
  "HUP HUP not-saved"
)
for c in "${cases[@]}"; do
  read -r first second saved <<<"$c"
  rm -rf "$WORK/cwd" && cp -R "$WORK/demo" "$WORK/cwd"
  start_editor
  wait_for_window
  send_keys space Return  # the first entry, team.000, to its club list
  send_close "$first"
  wait_for_screen "$WORK/leave.png" "the leave-country question after a close ($first)"
  if [ "$second" = y ]; then send_keys y space; else send_close "$second"; fi  # y saves, then any key
  wait_for_exit "after a close ($first), then $second"
  [ "$EXIT_CODE" -eq 0 ] || fail "close ($first), then $second: exit code $EXIT_CODE, not 0"
  if [ "$saved" = saved ]; then
    [ -f "$WORK/cwd/team.x00" ] || fail "close ($first), then y: team.x00 was not written"
  else
    [ ! -e "$WORK/cwd/team.x00" ] || fail "close ($first), then $second: team.x00 was written"
  fi
done

# SIGQUIT ends the editor at once, as its default does (without a core file here).
ulimit -c 0
start_editor
wait_for_window
send_keys space
wait_for_screen "$WORK/menu.png" "the country menu"
send_close QUIT
wait_for_exit "after SIGQUIT"
[ "$EXIT_CODE" -eq $((128 + 3)) ] || fail "SIGQUIT ended the editor with $EXIT_CODE, not 131"
echo "PASS"
