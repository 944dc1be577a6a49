#!/usr/bin/env bash
# Builds the browser edition into OUT (default build-web/): index.html, glue.js,
# pitchora.js and pitchora.wasm, pitchora-teams.js and pitchora-teams.wasm (the companion's
# export and import, which the page loads on first use), the app's manifest, icons and
# service worker (offline.js), and the demo team files. The folder is the whole site;
# any static web host serves it as it is, and nothing on it is fetched from elsewhere.
# Usage: tools/build_web.sh [OUT]   (JOBS=N: at most N compilers at once; default all cores)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-web}")"
build="$root/build-emscripten"

"$root/tools/install_packages.sh" web
# Ninja, as in ./test.sh (a build directory made before keeps the generator it was made with).
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
# Debian's Emscripten runs on the machine's Node.js, which finds Debian's acorn here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The companion's header-only nlohmann-json is Debian's: its header and CMake files copied
# into a root of their own, so that the build sees them and nothing else of /usr/include.
header_only="$build/header-only"
rm -rf "$header_only"
mkdir -p "$header_only/include" "$header_only/share/cmake"
cp -Rp /usr/include/nlohmann "$header_only/include/"
cp -Rp /usr/share/cmake/nlohmann_json "$header_only/share/cmake/"

# -O2 rather than -O3: as fast for the editor, and quicker to build.
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DPITCHORA_TESTS=OFF -DCMAKE_FIND_ROOT_PATH="$header_only" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target pitchora-web pitchora-teams-web make-demo-data

mkdir -p "$out"
rm -rf "$out/demo"
cp "$root/web/index.html" "$root/web/manifest.webmanifest" "$root/web/offline.js" "$build/pitchora.js" "$build/pitchora.wasm" \
  "$build/pitchora-teams.js" "$build/pitchora-teams.wasm" "$out/"
# The app's icons, for an installed page.
mkdir -p "$out/icons"
for size in 48 128 256; do
  cp "$root/packaging/icons/${size}x${size}/apps/org.example.pitchora.teameditor.png" "$out/icons/$size.png"
done
# The glue goes out without its comment lines and indentation, which the page's first load
# need not carry (no string in it spans lines).
sed -e '/^[[:space:]]*\/\/ /d' -e '/^[[:space:]]*\/\/$/d' -e 's/^[[:space:]]*//' "$root/web/glue.js" >"$out/glue.js"
node "$build/make-demo-data.js" "$out/demo" >/dev/null
(cd "$out/demo" && ls) >"$out/demo.txt"
echo "The browser edition is in $out"
