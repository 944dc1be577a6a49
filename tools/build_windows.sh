#!/usr/bin/env bash
# Builds the Windows programs with MinGW-w64: static executables that need no DLL beside
# them, and the release zip with the programs, README, licence and demo team files in one
# folder.
# Usage: tools/build_windows.sh [OUT]   (default build-windows/; -j from JOBS or nproc)
# SDL2, libpng and zlib for Windows come from a cache outside the clone, which
# tools/windows/deps.sh fills from Debian's source packages when it is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build-windows}" && cd "${1:-$root/build-windows}" && pwd)"
jobs="${JOBS:-$(nproc)}"

"$root/tools/install_packages.sh" windows
# Ninja, as in ./test.sh (a build directory made before keeps the generator it was made with).
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
deps="$("$root/tools/windows/deps.sh" -j "$jobs")"

# pitchora-teams's header-only libraries (CLI11, nlohmann-json) are Debian's, the same for
# every target: their headers and CMake files are copied into a root of their own, so that
# the MinGW build sees them and nothing else of the system's /usr/include.
header_only="$out/header-only"
rm -rf "$header_only"
mkdir -p "$header_only/include" "$header_only/share/cmake"
cp -Rp /usr/include/nlohmann /usr/include/CLI "$header_only/include/"
cp -Rp /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$header_only/share/cmake/"

cmake -S "$root" -B "$out/cmake" -DCMAKE_TOOLCHAIN_FILE="$root/tools/windows/mingw-w64-x86_64.cmake" \
  -DPITCHORA_WINDOWS_DEPS="$deps;$header_only" -DCMAKE_BUILD_TYPE=Release -DPITCHORA_TESTS=OFF \
  -DPITCHORA_WERROR=ON >/dev/null
cmake --build "$out/cmake" -j"$jobs" --target pitchora-edit pitchora-replay make-demo-data pitchora-teams

# The programs under their release names; make-demo-data is pitchora-demo-data there.
for program in pitchora-edit pitchora-replay pitchora-teams; do
  if [ -f "$out/cmake/$program.exe" ]; then cp "$out/cmake/$program.exe" "$out/"; fi
done
cp "$out/cmake/make-demo-data.exe" "$out/pitchora-demo-data.exe"

# The demo team files are the same bytes on every system; the host's generator writes them
# (HOST_MAKE_DEMO_DATA names one already built, as ./test.sh does).
make_demo="${HOST_MAKE_DEMO_DATA:-}"
if [ -z "$make_demo" ]; then
  cmake -S "$root" -B "$out/host" -DPITCHORA_TESTS=OFF >/dev/null
  cmake --build "$out/host" -j"$jobs" --target make-demo-data >/dev/null
  make_demo="$out/host/make-demo-data"
fi

version="$(sed -n 's/^#define PITCHORA_VERSION "\(.*\)"/\1/p' "$root/src/common/version.h")"
name="pitchora-${version:-dev}-windows-x64"
# The zip holds one folder, pitchora-VERSION, as Windows users expect a download to: the
# programs stripped of their debugging sections (the build's own copies keep them, in
# $out/cmake), the README and licence as Windows text files (CRLF), and the demo files in a
# folder of their own.
stage="$out/stage"
folder="$stage/pitchora-${version:-dev}"
rm -rf "$stage" "$out"/pitchora-*-windows-x64.zip
mkdir -p "$folder"
for program in "$out"/*.exe; do
  x86_64-w64-mingw32-strip -o "$folder/$(basename "$program")" "$program"
done
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
sed "s/@VERSION@/${version:-dev}/" "$root/packaging/windows/README.txt" | sed 's/\r*$/\r/' >"$folder/README.txt"
crlf "$root/COPYING" "$folder/LICENSE.txt"
"$make_demo" "$folder/demo" >/dev/null
(cd "$stage" && cmake -E tar cf "$out/$name.zip" --format=zip -- "pitchora-${version:-dev}")
echo "Windows build: $out ($name.zip)"
