#!/bin/bash
# pitchora-edit.exe under Wine without a display: the Linux window test's checks of the
# graphics error (its lines on standard output, one key read, exit code 1) hold as they are,
# line ends aside.
# Usage: no_display.sh WINDOWS_BUILD LINUX_REPLAY MAKE_DEMO_DATA
source "$(dirname "$0")/wine.bash"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
unpack_release "$1" "$WORK/release"
cat >"$WORK/pitchora-edit" <<WRAPPER
#!/bin/bash
$(printf '%q %q' "$WINE" "$WORK/release/pitchora-edit.exe") | tr -d '\r'
exit "\${PIPESTATUS[0]}"
WRAPPER
chmod +x "$WORK/pitchora-edit"
NO_DISPLAY_TIMEOUT=60 bash "$(dirname "$0")/../window/no_display.sh" "$WORK/pitchora-edit"
