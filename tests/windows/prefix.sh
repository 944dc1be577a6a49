#!/bin/bash
# Test fixture: makes the Wine prefix the Windows tests share (or brings an existing one up
# to date) and starts its Wine server for the whole run of the tests (windows.stop ends it).
# Its first making is the slow part of Wine's start, so the prefix is kept in the build
# directory from run to run.
# The server is started persistent, and its system processes (services, the device
# drivers) by wineboot here, with their output in the prefix's wineboot.log. A server left
# to end on its own ends 3 s after its last program: a test's next program could then start
# while it shuts down (Wine's client then fails with "recvmsg: Connection reset by peer"),
# and the system processes a program started write to that program's standard error, as
# ntoskrnl's page fault in a driver host shutting down did, in the output of a run that was
# otherwise right.
source "$(dirname "$0")/wine.bash"
mkdir -p "$WINEPREFIX"
unset DISPLAY
# A server of this prefix left by a run cut short ends first.
"$WINESERVER" -k 2>/dev/null
timeout 60 "$WINESERVER" -w
"$WINESERVER" -p </dev/null >"$WINEPREFIX/wineserver.log" 2>&1 ||
  { echo "FAIL: wineserver -p: $(tail -n 5 "$WINEPREFIX/wineserver.log")" >&2; exit 1; }
timeout 240 "$WINE" wineboot --init </dev/null >"$WINEPREFIX/wineboot.log" 2>&1 ||
  { echo "FAIL: wineboot: $(tail -n 5 "$WINEPREFIX/wineboot.log")" >&2; exit 1; }
echo "PASS"
