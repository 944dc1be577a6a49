#!/bin/bash
# PrintScreen saves the screen in the editor's directory under the next free number, never
# over an existing file: the graphics screen as a PNG, the text screen as UTF-8 text, each
# the same as the replay program's output after the same keys. The window title and a
# notice over the image (never in the saved file) name the file for a moment, and the key
# never reaches the editor.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

file_exists() { [ -f "$1" ]; }

# The window's title is shown for a moment only, less than a poll may take on a loaded
# machine. stop-at-title WINDOW PID waits for the window's next change of title, stops the
# process PID (SIGSTOP) at once, so the title and screen stay as they are, and prints the
# new title. It prints "ready" first, once it watches.
cc -x c -o "$WORK/stop-at-title" - -lX11 <<'C' || fail "could not build the title watcher"
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc != 3) return 2;
  Window window = (Window)strtoul(argv[1], NULL, 0);
  XSelectInput(display, window, PropertyChangeMask);
  XSync(display, False);
  printf("ready\n");
  fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == PropertyNotify && event.xproperty.atom == XA_WM_NAME) break;
  }
  kill((pid_t)atoi(argv[2]), SIGSTOP);
  char* name = NULL;
  XFetchName(display, window, &name);
  printf("%s\n", name ? name : "");
  return 0;
}
C

title_changed() { [ "$(wc -l <"$WORK/titles")" -ge 2 ]; }

# Presses PrintScreen with the editor stopped at the title it then shows: the file FILE
# must exist, and the title name it. The editor stays stopped until continue_editor.
print_screen() {
  local file=$1
  "$WORK/stop-at-title" "$WINDOW" "$EDITOR_PID" >"$WORK/titles" &
  retry_for "$WAIT_SECONDS" grep -qsx ready "$WORK/titles" || fail "the title watcher did not start"
  send_keys Print
  retry_for "$WAIT_SECONDS" title_changed ||
    fail "the title did not change after PrintScreen within $WAIT_SECONDS s"
  [ "$(sed -n 2p "$WORK/titles")" = "$TITLE - saved $file" ] ||
    fail "the title after PrintScreen is \"$(sed -n 2p "$WORK/titles")\", not naming $file"
  file_exists "$WORK/cwd/$file" || fail "PrintScreen saved no $file"
}

# While the editor is stopped after a PrintScreen: the window shows IMAGE with a notice
# over its top left corner, and nothing else changed.
expect_notice() {
  local image=$1 corner='rectangle 0,0 299,39'
  capture "$WORK/window.png" || fail "could not capture the window"
  [ "$(pixel_difference "$WORK/window.png" "$image")" != 0 ] || fail "no notice over the image after PrintScreen"
  cp "$WORK/window.png" "${TMPDIR:-/tmp}/pitchora-window-notice.png"
  convert "$WORK/window.png" -fill black -draw "$corner" "$WORK/window-rest.png" &&
    convert "$image" -fill black -draw "$corner" "$WORK/image-rest.png" ||
    fail "could not black out the notice's corner"
  [ "$(pixel_difference "$WORK/window-rest.png" "$WORK/image-rest.png")" = 0 ] ||
    fail "the window changed outside the notice's corner after PrintScreen"
}

continue_editor() {
  kill -CONT "$EDITOR_PID" || fail "could not continue the editor"
}

title_is() { [ "$(xdotool getwindowname "$WINDOW")" = "$1" ]; }
# The title names the file for a moment only.
expect_plain_title() {
  retry_for "$WAIT_SECONDS" title_is "$TITLE" ||
    fail "the title stayed \"$(xdotool getwindowname "$WINDOW")\""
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
print_screen pitchora-0002.png
expect_notice "$WORK/slot.png"
continue_editor
expect_plain_title
wait_for_screen "$WORK/slot.png" "the file-name slot without the notice"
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
print_screen pitchora-0001.txt
expect_notice "$WORK/sheet.png"
continue_editor
expect_plain_title
cmp -s "$WORK/cwd/pitchora-0001.txt" "$WORK/sheet.txt" ||
  fail "pitchora-0001.txt is not the text the replay program gives: $(diff "$WORK/sheet.txt" "$WORK/cwd/pitchora-0001.txt" | head)"
wait_for_screen "$WORK/sheet.png" "the text team sheet still, after PrintScreen"
echo "PASS"
