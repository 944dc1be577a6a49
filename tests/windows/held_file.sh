#!/bin/bash
# Files that another Windows program holds open (no sharing), and other Windows errors, in
# the system's own words: the load of a held file says "in use by another program" (the
# menu in a box of its own, never "File not found:"), and so does a save whose old file
# cannot be kept as .bak; a failure that Windows names is told as Windows tells it.
# Usage: held_file.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
source "$(dirname "$0")/wine.bash"
unset DISPLAY
WORK=$(mktemp -d)
HOLDERS=()
cleanup() {
  touch "$WORK/data/release-them"
  local pid
  for pid in "${HOLDERS[@]}"; do wait "$pid"; done
  rm -rf "$WORK"
}
trap cleanup EXIT
RELEASE="$WORK/release"
unpack_release "$1" "$RELEASE"
teams() { timeout 120 "$WINE" "$RELEASE/pitchora-teams.exe" "$@"; }
replay() { timeout 120 "$WINE" "$RELEASE/pitchora-replay.exe" "$@"; }

# hold.exe FILE: opens FILE with no sharing, says "held", and keeps it until release-them
# stands in the current directory.
cat >"$WORK/hold.c" <<'C'
#include <windows.h>
#include <stdio.h>
int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
  if (file == INVALID_HANDLE_VALUE) return 1;
  printf("held\n");
  fflush(stdout);
  while (GetFileAttributesW(L"release-them") == INVALID_FILE_ATTRIBUTES) Sleep(50);
  CloseHandle(file);
  return 0;
}
C
x86_64-w64-mingw32-gcc -municode -o "$WORK/hold.exe" "$WORK/hold.c" || { echo "FAIL: cannot build hold.exe" >&2; exit 1; }

data="$WORK/data"
mkdir -p "$data" && cp -R "$RELEASE/demo/." "$data" && cp "$data/team.013" "$data/team.x13" && cp "$data/team.000" "$data/team.x00"
cd "$data" || exit 1
hold() {
  "$WINE" "$WORK/hold.exe" "$1" >"$WORK/held-$1" &
  HOLDERS+=($!)
  local tries
  for tries in $(seq 100); do grep -qs held "$WORK/held-$1" && return 0; sleep 0.1; done
  echo "FAIL: hold.exe did not take $1" >&2
  exit 1
}
hold team.013
hold team.x13
hold team.x00

# [load] The companion and the editor's menu.
out=$(teams check team.013 2>&1)
[ "$out" = "team.013: in use by another program" ] || report "load" "check of a held file says: $out"
echo 'x <Down*13> <Enter>' >"$WORK/keys-load.txt"
replay --trace "$WORK/trace-load.txt" "$WORK/keys-load.txt" >/dev/null 2>&1
grep -qx 'text 420 300 7 h 1 "In use by another program:"' "$WORK/trace-load.txt" ||
  report "load" "the menu shows no box for the held file: $(grep -n ' 300 ' "$WORK/trace-load.txt" | tail -n 2)"
grep -q 'File not found' "$WORK/trace-load.txt" && report "load" "the menu says the held file is not found"

# [save] The old save is held, so it cannot be kept as .bak; nothing changes. (An unchanged
# export imports as the file's own bytes, which are written all the same.)
teams export team.000 -o ..\\edit.csv || report "save" "export failed"
cp team.x13 "$WORK/x13-before"
out=$(teams import team.000 ..\\edit.csv -o team.x13 2>&1)
[ "$out" = "pitchora-teams: team.x13: old file not kept as .bak: in use by another program" ] ||
  report "save" "an import over a held file says: $out"
echo 'x <Enter> + <Esc> y' >"$WORK/keys-save.txt"
replay --trace "$WORK/trace-save.txt" "$WORK/keys-save.txt" >/dev/null 2>&1
tr -d '\n' <"$WORK/trace-save.txt" | grep -q 'old file not kept as .bak:.*in use by.*another program' ||
  report "save" "the editor's failed save does not say the old file is in use: $(grep -n ' 415 ' "$WORK/trace-save.txt" | tail -n 3)"
ls "$data" | grep -q '^\.pitchora-save' && report "save" "a temporary file stayed: $(ls -a "$data")"

# [system's words] A folder that is not there, in the words of Windows (never the C
# library's "No such file or directory"), without the message's own full stop.
out=$(teams export team.000 -o 'nowhere\x.csv' 2>&1 | tr -d '\r')
prefix='pitchora-teams: nowhere\x.csv: '
words=${out#"$prefix"}
if [ "$words" = "$out" ] || [ -z "$words" ] || [ "$words" = "No such file or directory" ] || [ "${words%.}" != "$words" ]; then
  report "system's words" "a missing folder is told as: $out"
fi

touch release-them
[ "$failures" -eq 0 ] || exit 1
cmp -s team.x13 "$WORK/x13-before" || { echo "FAIL [save]: the held old save changed" >&2; exit 1; }
echo "PASS"
