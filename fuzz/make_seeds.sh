#!/usr/bin/env bash
# Writes the committed seed corpus of the fuzz targets, from the demo team files.
# Usage: fuzz/make_seeds.sh [MAKE_DEMO_DATA]   (default: build/make-demo-data)
# A team-file seed is one set-up byte (bits 2-0: the file and its name, as in
# fuzz_teamfile.cpp's table; bit 3: money cheat mode used; bit 4: an old save is already
# there) followed by the file's bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
make_demo="${1:-$root/build/make-demo-data}"
demo="$(mktemp -d)"
trap 'rm -rf "$demo"' EXIT
"$make_demo" "$demo" >/dev/null

teams="$root/fuzz/corpus/fuzz_teamfile"
keys="$root/fuzz/corpus/fuzz_keyscript"
editor="$root/fuzz/corpus/fuzz_editor"
rm -rf "$teams" "$keys" "$editor"
mkdir -p "$teams" "$keys" "$editor"

club() { echo $((2 + 684 * $1)); }

# seed NAME SETUP-BYTE COUNT-BYTE RECORDS [TRAILING-BYTES] from FILE: byte 0 of FILE, the
# count byte, then RECORDS club records of FILE.
seed() {
  local name=$1 setup=$2 count=$3 records=$4 trailing=${5:-0} file=$6
  {
    printf "\\x$(printf %02x "$setup")"
    head -c 1 "$file"
    printf "\\x$(printf %02x "$count")"
    head -c $((2 + 684 * records)) "$file" | tail -c +3
    head -c "$trailing" /dev/zero | tr '\0' '\377'
  } >"$teams/$name"
}

seed two_clubs 0 2 2 0 "$demo/team.000"
seed two_clubs_bytes_behind 0 2 2 40 "$demo/team.000"
seed two_clubs_cheated_old_save 24 2 2 0 "$demo/team.000"
seed two_clubs_old_save 48 2 2 0 "$demo/team.000"
seed capitals_two_clubs_old_save 19 2 2 0 "$demo/team.013"
seed saved_file_loaded_again 4 2 2 0 "$demo/team.000"
seed no_dot_in_name 6 2 2 0 "$demo/team.000"
seed twelve_characters_no_dot 23 1 1 0 "$demo/team.000"
seed count_zero 0 0 0 0 "$demo/team.000"
seed count_three_two_records 0 3 2 0 "$demo/team.000"
seed count_sixty 0 60 60 0 "$demo/team.061"
seed england_second_half 2 93 93 0 "$demo/team.008"
seed england_first_half_only 1 93 44 0 "$demo/team.008"
printf '\x00\xa5' >"$teams/one_byte"

printf '%s\n' '<Down> <Enter> <Ctrl+Up*3> + - <Esc> y' >"$keys/keys"
printf '"M\xc3\xbcller \\"Jr\\" \\\\ \xc2\xa3" <Enter>\n' >"$keys/quoted_text"
printf '%s\n' 'a <Idle:500> b <Idle:20> <Idle:30> <Up> # idle times' 'c <0x9a> <0x00*2> <Idle:7>' >"$keys/idle_and_bytes"
printf '%s\n' 'ok' '"never closed' >"$keys/unterminated"
printf '%s\n' '<Foo> <0x100> <Up*two>' >"$keys/bad_tokens"
printf '%s\n' '<Ctrl+Z> <Ctrl+Y> <Click:0,0> <DoubleClick:639,479> "a" <Idle:9> <WheelUp:5,6*3> <WheelDown:7,8>' >"$keys/mouse"
printf '%s\n' '<Click:640,0> <WheelUp:1> <DoubleClick:-1,2>' >"$keys/bad_mouse"
printf '%s\n' '<Ctrl+C> <ctrl+v*2>' >"$keys/clipboard"

# editor_seed NAME SETUP-BYTE RECORDS FILE KEYS: a file of RECORDS club records spelt by the
# header and the first two records of FILE (the rest repeat them), then the keys (printf).
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
editor_seed() {
  local name=$1 setup=$2 records=$3 file=$4 keys=$5 spelt
  spelt=$((2 + 684 * (records < 2 ? records : 2)))
  {
    printf "\\x$(printf %02x "$setup")"
    le16 $((2 + 684 * records))
    le16 "$spelt"
    head -c 1 "$file"
    printf "\\x$(printf %02x "$records")"
    head -c "$spelt" "$file" | tail -c +3
    printf "$keys"
  } >"$editor/$name"
}

up='\x00\x48' down='\x00\x50' left='\x00\x4b' right='\x00\x4d'
editor_seed edits 0 2 "$demo/team.000" "\r++${down}-${right}+c${down}c${up}${up}${up}+abc\rp ZX,.,\r"
editor_seed name_cancelled 0 2 "$demo/team.000" "\r${up}${up}${up}+ab\x1b${up}+xy${left}${right}\r"
editor_seed swap_between_clubs 0 2 "$demo/team.000" "\rc\x1b${down}\rc"
editor_seed left_and_opened_again 0 2 "$demo/team.000" "\x1by\r\r\r+"
editor_seed england_first_half 1 93 "$demo/team.008" "\r+\x1b${down}\rc\x1b"
editor_seed england_second_half 2 93 "$demo/team.008" "\r-\x1b"
editor_seed saved_file_typed_again 3 2 "$demo/team.000" "\r+"
# Ctrl+C (3), Ctrl+V (22), Ctrl+Z (26), Ctrl+Y (25): a club over a club on the list, a player
# over a player, and a club taken from one country into the next.
editor_seed clipboard 0 2 "$demo/team.000" "\x03${down}\x16\x1a\x19\r\x03${down}\x16\x1a"
editor_seed clipboard_across_countries 0 2 "$demo/team.000" "\x03\x1by\r\r${down}\x16"
