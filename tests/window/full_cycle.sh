#!/bin/bash
# One whole visit to a country, typed into the window as a person would: past the intro, a
# country from the menu, a club from its list, values stepped with the arrows, Ctrl+Up, the
# keypad's plus and minus and the main row's, a club name typed with and without Shift, a
# player swapped with one of another club, the text sheet and back, the country left and
# saved, and the editor ended from the menu. After every burst of keys the window must show
# what pitchora-replay shows after the same keys, scaled by the window's factor; the saved
# team.x00 and the farewell lines on standard output must equal the replay's byte for byte.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

# The cycle. Each step is one burst of keys (xdotool key names), "|", the still screen the
# editor waits on once it has taken them, and optionally "|" and a check made there. A burst
# stays at ten keys or fewer and the next one waits for its screen, so the editor's buffer
# of 15 typed-ahead keystrokes never overflows, however slowly the editor runs. The replay's
# key script is made from these same steps, so the two runs cannot type different keys.
steps=(
  "space | the country menu"
  "Return | the club list of team.000"
  "Down Return | the team screen of the second club"
  "Right ctrl+Up Down KP_Add Left Left Left KP_Subtract | two shootings raised (Ctrl+Up, keypad plus), a position lowered (keypad minus)"
  "Left minus Left plus Down ctrl+Down | a shirt number lowered (-), two nationalities stepped (+, Ctrl+Down)"
  "Up Up Up plus Up Up | the formation raised (+), the cursor on the club name"
  "Return shift+n o r d space | the club name being typed"
  "shift+s t a r s Return | the club name NORD STARS"
  "Down Down Down Down Down c | the first player of a swap chosen"
  "Escape | the club list again"
  "Down Down Return | the team screen of the third club"
  "Down Down Down c | the player swapped in from the second club"
  "p | the text team sheet"
  "space | the team screen drawn again after the sheet"
  "Escape | the club list after the edits"
  "Escape | the leave-country question | nothing_saved"
  "y | the saved-file screen | saved_file"
  "space | the country menu after the save"
  "Escape | (the end of the editor)"
)

# Sets TOKEN to the key-script token for the xdotool key name $1: the DOS bytes the window
# backend makes of that key.
script_token() {
  case $1 in
    space) TOKEN='<Space>' ;;
    Return | KP_Enter) TOKEN='<Enter>' ;;
    Escape) TOKEN='<Esc>' ;;
    Up | Down | Left | Right) TOKEN="<$1>" ;;
    ctrl+Up | ctrl+Down) TOKEN="<Ctrl+${1#ctrl+}>" ;;
    plus | KP_Add) TOKEN=+ ;;
    minus | KP_Subtract) TOKEN=- ;;
    shift+[a-z]) TOKEN=${1#shift+}; TOKEN=${TOKEN^^} ;;
    [a-z0-9]) TOKEN=$1 ;;
    *) fail "no key-script token for the key \"$1\"" ;;
  esac
}

# Splits step $1 into KEYS, SCREEN and CHECK (surrounding blanks removed).
read_step() {
  IFS='|' read -r KEYS SCREEN CHECK <<<"$1"
  read -r KEYS <<<"$KEYS"
  read -r SCREEN <<<"$SCREEN"
  read -r CHECK <<<"$CHECK"
}

# The key script of steps 0 to $1 (inclusive), into SCRIPT.
script_up_to() {
  local i key
  SCRIPT=
  for ((i = 0; i <= $1; i++)); do
    read_step "${steps[i]}"
    for key in $KEYS; do
      script_token "$key"
      SCRIPT+="$TOKEN "
    done
    SCRIPT+=$'\n'
  done
}

# The window's integer scale, from its size; it must hold the screen exactly that many times.
window_scale() {
  local size
  size=$(window_size)
  SCALE=$((${size%x*} / 640))
  [ "$SCALE" -ge 1 ] && [ "$size" = "$((640 * SCALE))x$((480 * SCALE))" ] ||
    fail "the window is $size, not a whole multiple of 640x480"
}

# Whether the intro's two lines, at y 211 and 295, reach across the whole window: the line
# animation is over. Nothing else the intro draws touches those rows.
intro_lines_drawn() {
  capture "$WORK/window.png" || return 1
  local y
  for y in 211 295; do
    convert "$WORK/window.png" -alpha off -crop "$((640 * SCALE))x1+0+$((y * SCALE))" +repage \
      "$WORK/row.png" || return 1
    [ "$(pixel_difference "$WORK/row.png" "$WORK/grey-row.png")" = 0 ] || return 1
  done
}

# Checks made at a step's screen, named in its third field.
nothing_saved() {
  [ ! -e "$WORK/cwd/team.x00" ] || fail "team.x00 exists before the save question is answered"
}
saved_file() {
  [ -f "$WORK/cwd/team.x00" ] || fail "the saved-file screen stands, but there is no team.x00"
  cmp "$WORK/replay-full/team.x00" "$WORK/cwd/team.x00" >&2 ||
    fail "team.x00 differs from the one pitchora-replay saves after the same keys"
}

mkdir "$WORK/demo" && "$(dirname "$REPLAY")/make-demo-data" "$WORK/demo" >/dev/null ||
  fail "make-demo-data failed"
last=$((${#steps[@]} - 1))

# The whole cycle through pitchora-replay: it ends in the menu with exit code 0.
script_up_to "$last"
printf '%s' "$SCRIPT" >"$WORK/cycle.keys"
cp -R "$WORK/demo" "$WORK/replay-full"
"$REPLAY" -C "$WORK/replay-full" "$WORK/cycle.keys" >"$WORK/replay-full.out" 2>"$WORK/replay-full.err"
code=$?
[ "$code" -eq 0 ] || fail "pitchora-replay ended the cycle with $code, not 0: $(cat "$WORK/replay-full.err")"
[ -f "$WORK/replay-full/team.x00" ] || fail "pitchora-replay saved no team.x00"
grep -q 'NORD STARS' "$WORK/replay-full/team.x00" || fail "the typed club name is not in team.x00"

start_xvfb 1600x1200
cp -R "$WORK/demo" "$WORK/cwd"
start_editor
wait_for_window
window_scale
[ "$SCALE" -ge 2 ] || fail "on a 1600x1200 desktop the window is not scaled up"

# The screen after each step, from the replay, before the typing begins.
for ((i = 0; i < last; i++)); do
  script_up_to "$i"
  replay_png "$SCRIPT" "$SCALE" "$WORK/step-$i.png" "$WORK/demo"
done
convert -size "$((640 * SCALE))x1" 'xc:rgb(170,170,170)' -alpha off "$WORK/grey-row.png" ||
  fail "could not make the image of the intro's lines"

retry_for "$WAIT_SECONDS" intro_lines_drawn ||
  fail "the intro's lines did not reach the window's edges within $WAIT_SECONDS s"
for ((i = 0; i <= last; i++)); do
  read_step "${steps[i]}"
  send_keys $KEYS  # unquoted: one argument per key name
  [ "$i" -lt "$last" ] || break
  wait_for_screen "$WORK/step-$i.png" "$SCREEN (after step $((i + 1)): $KEYS)"
  [ -z "$CHECK" ] || "$CHECK"
done

wait_for_exit "after Escape in the menu"
[ "$EXIT_CODE" -eq 0 ] || fail "Escape in the menu ended the editor with $EXIT_CODE, not 0"
cmp -s "$WORK/replay-full.out" "$WORK/editor.out" ||
  fail "standard output is not the three farewell lines pitchora-replay prints:$(printf '\n'; cat -A "$WORK/editor.out")"
[ "$(wc -l <"$WORK/editor.out")" -eq 4 ] || fail "standard output is not three lines and an empty one"
cmp -s "$WORK/replay-full/team.x00" "$WORK/cwd/team.x00" || fail "team.x00 changed after the save"
[ "$(cd "$WORK/cwd" && ls)" = "$(cd "$WORK/replay-full" && ls)" ] ||
  fail "the editor's directory holds other files than the replay's: $(ls "$WORK/cwd")"
echo "PASS"
