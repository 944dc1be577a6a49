#!/bin/bash
# Test fixture: makes the Wine prefix the Windows tests share (or brings an existing one up
# to date) and waits until Wine has finished setting it up. Its first making is the slow
# part of Wine's start, so the prefix is kept in the build directory from run to run.
source "$(dirname "$0")/wine.bash"
mkdir -p "$WINEPREFIX"
unset DISPLAY
timeout 240 "$WINE" wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1 ||
  { echo "FAIL: wineboot: $(tail -n 5 "$WINEPREFIX/wineboot.log")" >&2; exit 1; }
timeout 60 "$WINESERVER" -w
echo "PASS"
