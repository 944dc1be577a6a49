#!/bin/bash
# Test fixture cleanup: ends the Wine server of the tests' prefix, so nothing stays behind.
source "$(dirname "$0")/wine.bash"
"$WINESERVER" -k 2>/dev/null
exit 0
