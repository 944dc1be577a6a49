#!/bin/bash
# Test fixture cleanup: ends the Wine server of the tests' prefix (windows.prefix started it
# persistent), so nothing stays behind.
source "$(dirname "$0")/wine.bash"
"$WINESERVER" -k 2>/dev/null
timeout 60 "$WINESERVER" -w
exit 0
