#!/bin/bash
# The release zip as Windows users get it: one folder pitchora-VERSION holding the four
# programs, README.txt and LICENSE.txt as Windows text files (CRLF), and demo\; the README
# written for Windows; each program stripped (pitchora-edit.exe at most 4 MB), with its
# icon, version information and manifest (tests/windows/pe_resources.py).
# Usage: release.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
version="$(sed -n 's/^#define PITCHORA_VERSION "\(.*\)"/\1/p' "$root/src/common/version.h")"
zips=("$(realpath "$1")"/pitchora-*-windows-x64.zip)
[ "${#zips[@]}" -eq 1 ] && [ -f "${zips[0]}" ] || { echo "FAIL: no single release zip in $1" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
report() {
  echo "FAIL: $1" >&2
  failures=$((failures + 1))
}

# [layout] Every entry lies in the one folder, and the folder holds what it should.
python3 - "${zips[0]}" "pitchora-$version" >"$WORK/layout" <<'PY'
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
folder = sys.argv[2] + "/"
outside = [name for name in names if not name.startswith(folder)]
if outside:
    print("entries outside %s: %s" % (folder, outside[:3]))
top = sorted({name[len(folder):].split("/")[0] + ("/" if "/" in name[len(folder):] else "")
              for name in names if name.startswith(folder) and name != folder})
wanted = ["LICENSE.txt", "README.txt", "demo/", "pitchora-demo-data.exe", "pitchora-edit.exe",
          "pitchora-replay.exe", "pitchora-teams.exe"]
if top != wanted:
    print("the folder holds %s, not %s" % (top, wanted))
if not any(name.startswith(folder + "demo/team.") for name in names):
    print("demo/ holds no team files")
PY
[ -s "$WORK/layout" ] && report "$(cat "$WORK/layout")"
(cd "$WORK" && cmake -E tar xf "${zips[0]}") || { echo "FAIL: cannot unpack ${zips[0]}" >&2; exit 1; }
release="$WORK/pitchora-$version"

# [text files] CRLF on every line, none bare; the README for a Windows user.
for file in README.txt LICENSE.txt; do
  [ -s "$release/$file" ] || report "$file is empty"
  grep -q $'[^\r]$\|^$' "$release/$file" && report "$file has lines without CRLF"
done
grep -q "Pitchora Team Editor $version for Windows" "$release/README.txt" || report "README.txt does not name the version"
for word in 'Double-click pitchora-edit.exe' '.bak' 'pitchora-teams.exe' 'team.x00' 'Ctrl+Z'; do
  grep -qF "$word" "$release/README.txt" || report "README.txt does not tell of $word"
done
grep -qiE 'run\.sh|cmake|apt(-get)? |sudo|build_windows' "$release/README.txt" && report "README.txt holds Linux build steps"
cmp -s <(tr -d '\r' <"$release/LICENSE.txt") "$root/COPYING" || report "LICENSE.txt is not the licence"

# [programs] Stripped and small, with their resources.
size=$(stat -c %s "$release/pitchora-edit.exe")
[ "$size" -le 4000000 ] || report "pitchora-edit.exe is $size bytes, more than 4 MB"
python3 "$here/pe_resources.py" "$root/packaging/icons" "$version" "$release"/*.exe >"$WORK/resources" ||
  report "$(cat "$WORK/resources")"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
