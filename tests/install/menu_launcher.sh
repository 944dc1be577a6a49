#!/usr/bin/env bash
# The desktop entry's launcher, installed into a temporary DESTDIR and started under Xvfb
# as the menu starts it: in ~/pitchora when that directory exists, otherwise in the demo
# files, written afresh under XDG_DATA_HOME (or ~/.local/share) while saved files stay;
# never through a link planted in or at the demo directory, and never without a HOME.
# Usage: menu_launcher.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
root=$(mktemp -d)
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
EDIT="$root/usr/bin/pitchora-edit" REPLAY="$root/usr/bin/pitchora-replay"
# shellcheck source=../window/xvfb_session.bash
source "$source/tests/window/xvfb_session.bash"
set -e
trap 'end_session; rm -rf "$WORK" "$root"' EXIT
launcher="$root/usr/libexec/pitchora-edit/pitchora-edit-menu"
start_xvfb 800x600

# The editor moves into the folder it is given once it runs: until then its working
# directory is still the launcher's (this script's), which is not where it runs.
editor_started() {
  [ "$(readlink "/proc/$EDITOR_PID/exe")" = "$EDIT" ] && [ "$(readlink "/proc/$EDITOR_PID/cwd")" != "$PWD" ]
}

# launch HOME [XDG_DATA_HOME]: starts the launcher as the menu would; sets STARTED_IN to the
# directory the editor's window runs in.
launch() {
  local home=$1
  mkdir -p "$home"
  if [ $# -ge 2 ]; then
    HOME="$home" XDG_DATA_HOME="$2" "$launcher" </dev/null >"$WORK/editor.out" 2>"$WORK/editor.err" &
  else
    HOME="$home" env -u XDG_DATA_HOME "$launcher" </dev/null >"$WORK/editor.out" 2>"$WORK/editor.err" &
  fi
  EDITOR_PID=$!
  # The window's title names the folder the editor runs in, once the launcher has started it.
  retry_for "$WAIT_SECONDS" editor_started || fail "the launcher did not start the installed editor"
  STARTED_IN=$(readlink "/proc/$EDITOR_PID/cwd")
  TITLE="$PROGRAM_TITLE - $STARTED_IN"
  wait_for_window
  [ "$(readlink "/proc/$EDITOR_PID/exe")" = "$EDIT" ] || fail "the launcher did not start the installed editor"
  kill -KILL "$EDITOR_PID"
  wait "$EDITOR_PID" 2>/dev/null || true
  EDITOR_PID=
}

"$build/make-demo-data" "$WORK/fresh" >/dev/null

# No ~/pitchora: the demo files in the data directory, made on the first start.
launch "$WORK/home1" "$WORK/data"
[ "$STARTED_IN" = "$WORK/data/pitchora-edit/demo" ] || fail "started in $STARTED_IN, not the demo directory"
diff -r "$WORK/fresh" "$STARTED_IN" >/dev/null || fail "the demo directory does not hold the demo files"

# Next start: the demo files are renewed (the one replaced kept as .bak), a file saved
# there stays.
demo="$WORK/data/pitchora-edit/demo"
printf 'edited' >"$demo/team.000"
printf 'saved' >"$demo/team.x00"
launch "$WORK/home1" "$WORK/data"
cmp -s "$demo/team.000" "$WORK/fresh/team.000" || fail "team.000 was not written afresh"
[ "$(cat "$demo/team.000.bak")" = edited ] || fail "the replaced team.000 was not kept as team.000.bak"
[ "$(cat "$demo/team.x00")" = saved ] || fail "the saved team.x00 was touched"

# A link planted at a demo file's name is replaced by the file; what it points to stays.
mkdir -p "$WORK/game"
printf 'the game' >"$WORK/game/team.000"
rm "$demo/team.000"
ln -s "$WORK/game/team.000" "$demo/team.000"
launch "$WORK/home1" "$WORK/data"
[ ! -L "$demo/team.000" ] && cmp -s "$demo/team.000" "$WORK/fresh/team.000" ||
  fail "the link at demo/team.000 was not replaced by the demo file"
[ "$(cat "$WORK/game/team.000")" = 'the game' ] || fail "the launcher wrote through a link at demo/team.000"

# refused HOME [XDG_DATA_HOME]: the launcher must end with exit code 2 and a message
# on standard error before the editor starts; MESSAGE is that message.
refused() {
  local code=0
  if [ "$1" = unset ]; then
    env -u HOME timeout 20 "$launcher" </dev/null >"$WORK/editor.out" 2>"$WORK/editor.err" || code=$?
  else
    HOME="$1" XDG_DATA_HOME="$2" timeout 20 "$launcher" </dev/null >"$WORK/editor.out" 2>"$WORK/editor.err" || code=$?
  fi
  [ "$code" -eq 2 ] || fail "the launcher ended with $code, not 2"
  MESSAGE=$(cat "$WORK/editor.err")
  [ -n "$MESSAGE" ] || fail "the launcher refused without a message"
}

# The demo directory a link to the game's data directory: refused, nothing written there.
mkdir -p "$WORK/home5" "$WORK/data5/pitchora-edit"
ln -s "$WORK/game" "$WORK/data5/pitchora-edit/demo"
refused "$WORK/home5" "$WORK/data5"
case "$MESSAGE" in *"symbolic link"*) ;; *) fail "the message does not say the demo directory is a link: $MESSAGE" ;; esac
[ "$(ls -A "$WORK/game")" = team.000 ] && [ "$(cat "$WORK/game/team.000")" = 'the game' ] ||
  fail "files were written through the linked demo directory"

# No HOME: said so, nothing written under /.
refused unset
case "$MESSAGE" in *HOME*) ;; *) fail "the message does not name HOME: $MESSAGE" ;; esac

# XDG_DATA_HOME unset, or relative (which the XDG rules ignore): ~/.local/share.
launch "$WORK/home2"
[ "$STARTED_IN" = "$WORK/home2/.local/share/pitchora-edit/demo" ] || fail "unset XDG_DATA_HOME: started in $STARTED_IN"
launch "$WORK/home3" "relative/data"
[ "$STARTED_IN" = "$WORK/home3/.local/share/pitchora-edit/demo" ] || fail "relative XDG_DATA_HOME: started in $STARTED_IN"

# ~/pitchora, the game's data: started there, nothing written anywhere.
mkdir -p "$WORK/home4/pitchora"
launch "$WORK/home4" "$WORK/data4"
[ "$STARTED_IN" = "$WORK/home4/pitchora" ] || fail "started in $STARTED_IN, not ~/pitchora"
[ -z "$(ls -A "$WORK/home4/pitchora")" ] && [ ! -e "$WORK/data4" ] || fail "files were written for a ~/pitchora start"
echo "menu launcher checked"
