# Shared by the Windows tests (sourced): Wine on the prefix the test fixture made
# (WINEPREFIX is set by CTest), quiet and without the Mono and Gecko installers.
set -u

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
: "${WINEPREFIX:?WINEPREFIX is set by the test fixture (windows.prefix)}"
export WINEPREFIX
