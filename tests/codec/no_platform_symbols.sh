#!/usr/bin/env bash
# The team-file codec's library asks for no symbol of the platform layer, libpng or SDL,
# in any of its objects (also the ones no program happens to pull in).
set -euo pipefail
library="$1"
wanted="$(nm -C --undefined-only "$library" | grep -E 'platform::|\bpng_|\bSDL_' || true)"
if [ -n "$wanted" ]; then
  echo "the codec needs the platform layer:"
  echo "$wanted"
  exit 1
fi
