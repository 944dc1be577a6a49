#!/bin/bash
# The programs under Wine as a Windows user runs them from cmd: standard output is a binary
# stream (an export to it is the export to -o, byte for byte); paths with backslashes and
# drive letters are split into folder and file name; names outside the ANSI code page
# (a Cyrillic and a Polish folder) arrive whole, in every program; wildcards in file
# arguments are expanded; a console shows UTF-8 as its characters, whatever its code page,
# and keeps that code page; paths drawn on the editor's screen are in code page 437.
# Usage: command_line.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
source "$(dirname "$0")/wine.bash"
unset DISPLAY
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
RELEASE="$WORK/release"
unpack_release "$1" "$RELEASE"
teams() { timeout 120 "$WINE" "$RELEASE/pitchora-teams.exe" "$@"; }

# The user's data: the demo files in a folder whose name no ANSI code page holds whole.
folder="Команда Łódź"
data="$WORK/$folder"
mkdir -p "$data" && cp -R "$RELEASE/demo/." "$data"
cd "$data" || exit 1

# [binary streams] The CSV's CRLF line ends stay CRLF; the export imports again unchanged.
teams export team.013 >stdout.csv 2>/dev/null || report "stdout" "export to standard output failed"
teams export team.013 -o file.csv || report "stdout" "export -o failed"
cmp -s stdout.csv file.csv || report "stdout" "standard output differs from -o: $(cmp stdout.csv file.csv 2>&1)"
grep -q $'\r\r' stdout.csv && report "stdout" "standard output has CR CR LF"
teams import team.013 stdout.csv -o again.013 || report "stdout" "the exported CSV does not import"
cmp -s again.013 team.013 || report "stdout" "an unchanged export imports as other bytes"
teams import team.013 - -o piped.013 <file.csv || report "stdin" "the CSV on standard input does not import"
cmp -s piped.013 team.013 || report "stdin" "the CSV on standard input imports as other bytes"

# [backslashes] Each path names team.013 in this folder; the save name keeps the folder.
sed 's/^0,FC Temignes,0,1,J\. SOLEAU,WAL,G,Dark,8,/0,FC Temignes,0,1,J. SOLEAU,WAL,G,Dark,11,/' file.csv >edit.csv
cmp -s edit.csv file.csv && report "backslashes" "the edit of the fixture changed nothing"
drive_path="$(printf 'Z:%s' "${data//\//\\}")"
mkdir -p sub
before=$(ls -a | grep -v '^team\.x13$')
for path in '.\team.013' "sub\\..\\team.013" "$drive_path\\team.013"; do
  rm -f team.x13
  out=$(teams import "$path" edit.csv 2>&1) || report "backslashes" "import $path failed: $out"
  [ -f team.x13 ] || report "backslashes" "import $path wrote no team.x13"
  [ "$(ls -a | grep -v '^team\.x13$')" = "$before" ] || report "backslashes" "import $path wrote another file: $(ls -a)"
done
rm -f team.x13
(cd sub && teams import '..\team.013' '..\edit.csv' >/dev/null 2>&1) || report "backslashes" "import ..\\team.013 failed"
[ -f team.x13 ] || report "backslashes" "import ..\\team.013 wrote no ..\\team.x13"
# England is known by its file name behind any folder: a file of its first half alone (44
# clubs of 684 bytes behind the 2-byte header) is read as that half, not as too short.
mkdir -p half && head -c $((2 + 684 * 44)) team.008 >half/team.008
[ "$(teams list 'half\team.008' | wc -l)" = 44 ] || report "backslashes" "half\\team.008 is not read as England"

# [wide names] The Windows form of the folder's path, in the editor, the companion and the
# demo-data generator.
cd "$WORK" || exit 1
teams check "$folder\\team.013" >/dev/null || report "wide names" "check of a file in $folder failed"
mkdir -p demo-written && (cd demo-written && timeout 120 "$WINE" "$RELEASE/pitchora-demo-data.exe" "$folder" >/dev/null) ||
  report "wide names" "pitchora-demo-data.exe $folder failed"
diff -r "$RELEASE/demo" "demo-written/$folder" >/dev/null || report "wide names" "pitchora-demo-data.exe wrote elsewhere: $(ls demo-written)"
echo 'x <Enter> + <Esc> y <Enter> <Esc>' >keys.txt
timeout 120 "$WINE" "$RELEASE/pitchora-replay.exe" -C "$folder" keys.txt >/dev/null 2>&1
[ -f "$data/team.x00" ] || report "wide names" "pitchora-replay.exe -C $folder saved no team.x00 there"

# [code page 437] A failed save names the path: o-acute is in code page 437, the rest is not.
mkdir -p "$data/team.x00.bak"
# team.x00 was saved just now: the menu asks whether to go on from it; n loads team.000.
echo 'x <Enter> n + <Esc> y' >keys-fail.txt
timeout 120 "$WINE" "$RELEASE/pitchora-replay.exe" -C "$folder" --trace trace.txt keys-fail.txt >/dev/null 2>&1
grep -qF '??????? ?\xA2d?' trace.txt || report "code page 437" "the path is not drawn in code page 437: $(grep -F 'team.x00' trace.txt | head -n 2)"

# [wildcards] cmd passes team.0* as typed; the program sees the matching files.
cd "$data" || exit 1
out=$(teams check 'team.0*' 2>&1)
[ "$(printf '%s\n' "$out" | grep -c 'File not found')" = 0 ] || report "wildcards" "team.0* was not expanded: $out"
printf '%s\n' "$out" | grep -q '^team.063: File too short' || report "wildcards" "team.0* did not reach team.063: $out"

# [console] In a console of code page 437 the names show as their characters, and the
# console has its code page again afterwards. script gives Wine a terminal, and so the
# programs a console; its output is the console's rendering, with cursor moves in between.
cd "$RELEASE" || exit 1
timeout 120 script -qec "$WINE cmd /c 'chcp 437 & pitchora-teams.exe show demo\\team.077 0 & chcp'" /dev/null >"$WORK/console.raw"
shown=$(python3 - "$WORK/console.raw" <<'PY'
import re, sys
text = open(sys.argv[1], 'rb').read().decode('utf-8', 'replace')
text = re.sub(r'\x1b\[(\d+)C', lambda m: ' ' * int(m.group(1)), text)
print(re.sub(r'\x1b\[[0-9;?]*[A-Za-z]', '', text).replace('\r', ''))
PY
)
printf '%s\n' "$shown" | grep -q 'P\. KASÜR' || report "console" "the console does not show KASÜR: $(printf '%s\n' "$shown" | grep KAS)"
[ "$(printf '%s\n' "$shown" | grep -c '^Active code page: 437')" = 2 ] ||
  report "console" "the console's code page changed: $(printf '%s\n' "$shown" | grep 'code page')"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
