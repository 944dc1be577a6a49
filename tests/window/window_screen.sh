#!/bin/bash
# The window: its title; its icon, the desktop's 64-pixel one; twice the screen's size when the desktop has room, else the
# screen's own size, else the largest that fits a smaller desktop; its pixels equal the
# replay program's screen after the same keys, scaled; after a resize the largest whole
# scale that fits, centred between black bars, or smaller than the screen, scaled down
# keeping its aspect; and a minimum size of 640x480 where the desktop has room for it,
# which a window manager keeps.
EDIT=$1
REPLAY=$2
source "$(dirname "$0")/xvfb_session.bash"

replay_png "<Space>" 1 "$WORK/menu-1x.png"  # the country menu, once the intro has its key
replay_png "<Space>" 2 "$WORK/menu-2x.png"
# Scaled down by 0.8 and by 0.5: exact steps, where SDL's nearest pixel (the one under
# each new pixel's centre) is ImageMagick's point filter's.
for size in 512x384 320x240; do
  convert "$WORK/menu-1x.png" -filter point -resize "$size!" "$WORK/menu-$size.png" ||
    fail "could not scale the menu to $size"
done

# The icon the window gives the window manager (_NET_WM_ICON: width, height, then a pixel
# each as ARGB) against the 64x64 PNG of the desktop's icons.
icon_png="$(dirname "$0")/../../packaging/icons/64x64/apps/org.example.pitchora.teameditor.png"
convert "$icon_png" -depth 8 rgba:"$WORK/icon.rgba" || fail "could not read $icon_png"
has_the_icon() {
  xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | python3 -c '
import sys
numbers = [int(n) for n in sys.stdin.read().split("=", 1)[1].replace(",", " ").split()]
rgba = open(sys.argv[1], "rb").read()
argb = [(rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2] for i in range(0, len(rgba), 4)]
sys.exit(0 if numbers[:2] == [64, 64] and numbers[2:2 + 64 * 64] == argb else 1)' "$WORK/icon.rgba" 2>/dev/null
}

minimum_size() { xprop -id "$WINDOW" WM_NORMAL_HINTS | grep -q 'minimum size: 640 by 480'; }

# desktop, window size, screen image, whether the window has a minimum size
cases=(
  "1024x768 640x480 $WORK/menu-1x.png yes"
  "1600x1200 1280x960 $WORK/menu-2x.png yes"
  "512x384 512x384 $WORK/menu-512x384.png no"
)
for c in "${cases[@]}"; do
  read -r desktop size image minimum <<<"$c"
  start_xvfb "$desktop"
  start_editor
  wait_for_window
  [ "$(window_size)" = "$size" ] || fail "on a $desktop desktop the window is $(window_size), not $size"
  has_the_icon || fail "the window's icon is not the desktop's: $(xprop -id "$WINDOW" _NET_WM_ICON | head -c 200)"
  if [ "$minimum" = yes ]; then
    minimum_size || fail "on a $desktop desktop the window has no minimum size of 640x480"
  else
    ! minimum_size || fail "on a $desktop desktop the window has a minimum size larger than the desktop"
  fi
  send_keys space
  wait_for_screen "$image" "the country menu at $size"
  [ "$desktop" != 512x384 ] && end_session
done

# Smaller than the screen on the small desktop: scaled down by half, centred.
convert -size 400x240 xc:black "$WORK/menu-320x240.png" -geometry +40+0 -composite -alpha off \
  "$WORK/letterboxed.png" || fail "could not compose the expected image"
place_window 0 0 400x240
wait_for_screen "$WORK/letterboxed.png" "the menu scaled down to 320x240 in a 400x240 window"
end_session

# A window manager keeps the window at 640x480 or more.
start_xvfb 1024x768
start_window_manager
start_editor
wait_for_window
xdotool windowsize --sync "$WINDOW" 800 600 || fail "could not resize the window to 800x600"
xdotool windowsize "$WINDOW" 400 300 || fail "could not ask for a 400x300 window"
retry_for "$WAIT_SECONDS" window_has_size 640x480 ||
  fail "asked for 400x300 under openbox, the window is $(window_size), not its minimum 640x480"
end_session

# The window is moved to the top left corner first, so all of it is on the screen and in
# each capture.
start_xvfb 1600x1200
start_editor
wait_for_window
send_keys space
wait_for_screen "$WORK/menu-2x.png" "the country menu before the resizes"
for r in "${resizes[@]}"; do
  read -r size scale left top <<<"$r"
  convert -size "$size" xc:black "$WORK/menu-${scale}x.png" -geometry "+$left+$top" -composite \
    -alpha off "$WORK/letterboxed.png" || fail "could not compose the expected image"
  place_window 0 0 "$size"
  wait_for_screen "$WORK/letterboxed.png" "the menu at scale $scale centred in $size"
done
echo "PASS"
