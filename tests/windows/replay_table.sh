#!/bin/bash
# The main end-to-end key scripts through pitchora-replay.exe under Wine, with no display,
# and through the Linux pitchora-replay: the exit code, the team files left in the
# directory, the PNG of the last screen and of every waiting screen, the text screen, the
# trace and the farewell lines (line ends aside) must be the same, byte for byte. A failed
# save names the full path it tried, which is the system's own (Z:\tmp\... under Wine): the
# text screen and the trace are compared with the Windows path written the Linux way, and
# the PNGs of such a run, which draw the path, are not compared. The case directories are
# named so that both paths have the same length and so the same place on the screen.
# Usage: replay_table.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
REPLAY=$(realpath "$2")
MAKE_DEMO=$(realpath "$3")
source "$(dirname "$0")/wine.bash"
unset DISPLAY

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
WINDOWS="$WORK/release"
unpack_release "$1" "$WINDOWS"

# name | set-up run in the data directory first | key script
cases=(
  "full cycle | | <Space> <Enter> <Down> <Enter> <Right> <Ctrl+Up> <Down> + <Left> <Left> <Left> -
     <Left> - <Left> + <Down> <Ctrl+Down> <Up> <Up> <Up> + <Up> <Up> <Enter> \"Nord Stars\" <Enter>
     <Down*5> c <Esc> <Down> <Down> <Enter> <Down*3> c p <Space> <Esc> <Esc> y <Space> <Esc>"
  "England, first half | | x <Down*8> <Enter> <Enter> <Enter> + <Esc> <Esc> y <Enter> <Esc>"
  "England, second half | | x <Down*8> <Enter> <Down> <Enter> <Down> <Enter> <Ctrl+Down> <Esc> <Esc> y <Enter> <Esc>"
  "name entry | | x <Enter> <Enter> <Left*5> <Enter> \"O'Neil-Smith Jr.\" <Enter> <Down> <Enter>
     <Backspace*3> \"VAN 1\" <Enter> <Up*3> <Enter> \"Coach K\" <Enter> <Esc> <Esc> y <Enter> <Esc>"
  "swap across clubs | | x <Enter> <Down*2> <Enter> <Down*4> c <Esc> <Down*3> <Enter> <Down> c <Esc> <Esc> y <Enter> <Esc>"
  "cheat mode | | x <Enter> <Enter> Z X . . <Down> , <Esc> <Esc> y <Enter> <Esc>"
  "information pages | | x i <Space> <Space> <Esc>"
  "text sheet | | x <Enter> <Down> <Enter> p"
  "failed save, target is a directory | mkdir team.x00 | x <Enter> <Esc> y"
  "failed save, then Escape back to the list | mkdir team.x00 | x <Enter> + <Esc> y <Space> <Esc> <Down> + <Esc> y <Space> <Esc>"
  "earlier save kept as .bak | cp team.013 team.x00 && cp team.000 team.x00.bak | x <Enter> + <Esc> y <Enter> <Esc>"
  "failed save, .bak is a directory | cp team.013 team.x00 && mkdir team.x00.bak | x <Enter> <Esc> y"
  "England save over its own save | cp team.008 team.x08 | x <Down*8> <Enter> <Down> <Enter> + <Esc> <Esc> y <Enter> <Esc>"
  "names in other case | mv team.000 TEAM.000 && cp team.013 TEAM.X00 | x <Enter> <Esc> y <Enter> <Esc>"
  "answer no | | x <Enter> <Esc> q <0x00> n <Esc>"
)

# Runs one program ($1: linux or win) on a fresh copy of the demo data; outputs in $2.
run_case() {
  local system=$1 dir=$2 setup=$3
  mkdir -p "$dir/data" "$dir/frames"
  cp -R "$WORK/demo/." "$dir/data"
  (cd "$dir/data" && eval "$setup") || return 1
  local program=("$REPLAY")
  [ "$system" = win ] && program=(timeout 120 "$WINE" "$WINDOWS/pitchora-replay.exe")
  (cd "$dir" && "${program[@]}" -C data --png screen.png --text screen.txt --trace trace.txt \
    --frames frames ../keys.txt >stdout 2>stderr)
  echo $? >"$dir/exit-code"
  tr -d '\r' <"$dir/stdout" >"$dir/farewell"
}


# The Windows form of a Linux path under /: Wine's drive Z: and backslashes.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

compare_case() {
  local name=$1 lin=$2 win=$3 file pngs=(screen.png)
  local lin_path win_path
  lin_path="$lin/data/" win_path="$(windows_path "$win/data/")"
  if grep -qF "$lin_path" "$lin/trace.txt"; then
    pngs=()
    for file in screen.txt trace.txt; do
      # The trace writes a backslash as two.
      WIN_PATH="$win_path" LIN_PATH="$lin_path" perl -pi -e \
        '($t = $ENV{WIN_PATH}) =~ s/\\/\\\\/g; s/\Q$ENV{WIN_PATH}\E/$ENV{LIN_PATH}/g; s/\Q$t\E/$ENV{LIN_PATH}/g' "$win/$file"
    done
  fi
  for file in exit-code farewell "${pngs[@]}" screen.txt trace.txt; do
    cmp -s "$lin/$file" "$win/$file" || report "$name" "$file differs: $(cmp "$lin/$file" "$win/$file" 2>&1)"
  done
  [ "${#pngs[@]}" -eq 0 ] || diff -r "$lin/frames" "$win/frames" >/dev/null ||
    report "$name" "the screens it waited on differ: $(diff -rq "$lin/frames" "$win/frames" | head -n 3)"
  diff -r "$lin/data" "$win/data" >/dev/null || report "$name" "the data directories differ: $(diff -rq "$lin/data" "$win/data" | head -n 3)"
  [ -s "$lin/stderr" ] && report "$name" "pitchora-replay wrote errors: $(head -n 3 "$lin/stderr")"
  [ -s "$win/stderr" ] && report "$name" "pitchora-replay.exe wrote errors: $(head -n 3 "$win/stderr")"
}

mkdir "$WORK/demo" && "$MAKE_DEMO" "$WORK/demo" >/dev/null || { echo "FAIL: make-demo-data" >&2; exit 1; }
for ((i = 0; i < ${#cases[@]}; i++)); do
  IFS='|' read -r name setup script <<<"${cases[i]//$'\n'/ }"
  read -r name <<<"$name"
  read -r setup <<<"$setup"
  case_dir="$WORK/case-$i"
  mkdir -p "$case_dir"
  printf '%s\n' "$script" >"$case_dir/keys.txt"
  run_case linux "$case_dir/linux" "$setup" || { report "$name" "set-up failed"; continue; }
  run_case win "$case_dir/win" "$setup" || { report "$name" "set-up failed"; continue; }
  compare_case "$name" "$case_dir/linux" "$case_dir/win"
  echo "$name: exit $(cat "$case_dir/linux/exit-code"), $(ls "$case_dir/linux/frames" | wc -l) screens"
done

# The demo data generator gives the same files on both systems, and they are the zip's.
diff -r "$WORK/demo" "$WINDOWS/demo" >/dev/null || report "demo data" "the release zip's demo files are not make-demo-data's"
mkdir "$WORK/demo-windows" && (cd "$WORK/demo-windows" && timeout 120 "$WINE" "$WINDOWS/pitchora-demo-data.exe" . >/dev/null) ||
  report "demo data" "pitchora-demo-data.exe failed"
diff -r "$WORK/demo" "$WORK/demo-windows" >/dev/null || report "demo data" "pitchora-demo-data.exe writes other files"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
