# Shared by the Windows tests (sourced): Wine on the prefix the test fixture made
# (WINEPREFIX is set by CTest), quiet and without the Mono and Gecko installers.
set -u

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
: "${WINEPREFIX:?WINEPREFIX is set by the test fixture (windows.prefix)}"
export WINEPREFIX

# A check that fails without ending the test, which says so at its end ([ "$failures" -eq 0 ]).
failures=0
report() {
  echo "FAIL [$1]: $2" >&2
  failures=$((failures + 1))
}

# Unpacks the release zip of the Windows build ($1) and puts its one folder at $2, checking
# that it holds what a user needs; the tests run the programs from there, as a user would.
unpack_release() {
  local zips=("$1"/pitchora-*-windows-x64.zip)
  [ "${#zips[@]}" -eq 1 ] && [ -f "${zips[0]}" ] || { echo "FAIL: no single release zip in $1" >&2; exit 1; }
  local unzipped="$2.unzipped"
  mkdir -p "$unzipped" && (cd "$unzipped" && cmake -E tar xf "${zips[0]}") || { echo "FAIL: cannot unpack ${zips[0]}" >&2; exit 1; }
  local top=("$unzipped"/*)
  [ "${#top[@]}" -eq 1 ] && [ -d "${top[0]}" ] || { echo "FAIL: the release zip holds more than one folder at its top" >&2; exit 1; }
  mv "${top[0]}" "$2" && rmdir "$unzipped" || { echo "FAIL: cannot move the release's folder to $2" >&2; exit 1; }
  local file
  for file in pitchora-edit.exe pitchora-replay.exe pitchora-teams.exe pitchora-demo-data.exe README.txt LICENSE.txt demo/team.000; do
    [ -f "$2/$file" ] || { echo "FAIL: the release zip holds no $file" >&2; exit 1; }
  done
}
