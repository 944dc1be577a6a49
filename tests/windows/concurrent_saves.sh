#!/bin/bash
# pitchora-teams.exe under Wine, two imports onto one target at once, round after round:
# both results are found afterwards, one as the target and the other as its .bak, and the
# directory holds no temporary or lock file.
# Usage: concurrent_saves.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
source "$(dirname "$0")/wine.bash"
unset DISPLAY
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
unpack_release "$1" "$WORK/release"
TEAMS=("$WINE" "$WORK/release/pitchora-teams.exe")
cd "$WORK/release/demo" || exit 1
printf 'club,slot,passing\r\n0,0,1\r\n' >a.csv
printf 'club,slot,passing\r\n0,0,2\r\n' >b.csv
"${TEAMS[@]}" import team.000 a.csv -o a.000 && "${TEAMS[@]}" import team.000 b.csv -o b.000 || { echo "FAIL: import" >&2; exit 1; }
lost=0
for round in $(seq 1 25); do
  cp team.000 team.x00 && rm -f team.x00.bak
  "${TEAMS[@]}" import team.000 a.csv -o team.x00 &
  "${TEAMS[@]}" import team.000 b.csv -o team.x00 &
  wait
  if ! { cmp -s team.x00 a.000 && cmp -s team.x00.bak b.000; } && ! { cmp -s team.x00 b.000 && cmp -s team.x00.bak a.000; }; then
    echo "round $round: a result is in neither team.x00 nor team.x00.bak" >&2
    lost=$((lost + 1))
  fi
done
left=$(ls -A | grep '^\.pitchora-save-')
[ -z "$left" ] || { echo "FAIL: left behind: $left" >&2; exit 1; }
[ "$lost" -eq 0 ] || { echo "FAIL: $lost rounds of 25 lost a result" >&2; exit 1; }
echo "PASS"
