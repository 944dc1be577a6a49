#!/usr/bin/env bash
# Fills the cache of the Windows libraries (static SDL2, libpng and zlib, built with MinGW-w64
# from Debian's own source packages of the versions the Linux build uses) and prints the
# directory that holds them. A cache entry that is complete is used as it is.
# Usage: tools/windows/deps.sh [-j JOBS]
# The cache lives outside the clone: $PITCHORA_WINDOWS_CACHE, by default
# ${XDG_CACHE_HOME:-$HOME/.cache}/pitchora-windows.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc)"
[ "${1:-}" = -j ] && jobs="$2"

source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
sdl_version="$(source_version libsdl2-dev)"
png_version="$(source_version libpng-dev)"
zlib_version="$(source_version zlib1g-dev)"
toolchain_version="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"

cache="${PITCHORA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pitchora-windows}"
key="sdl2-${sdl_version}_png-${png_version}_zlib-${zlib_version}_mingw-${toolchain_version}"
key="${key//[:~+]/_}"
prefix="$cache/$key"
if [ -f "$prefix/complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "Filling the Windows library cache in $prefix (SDL2, libpng and zlib from Debian's sources; a few minutes)" >&2
work="$(mktemp -d "$cache/.fill-XXXXXX" 2>/dev/null || { mkdir -p "$cache" && mktemp -d "$cache/.fill-XXXXXX"; })"
trap 'rm -rf "$work"' EXIT
log="$work/build.log"
fail() { echo "tools/windows/deps.sh: $1 (log: last lines below)" >&2; tail -n 30 "$log" >&2; exit 1; }

# apt with a sources list of its own: the deb-src entries of this machine's Debian release.
# The system's lists and state are left alone.
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"
cat >"$work/apt/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $codename-security main
SOURCES
apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" update -qq >>"$log" 2>&1 || fail "apt-get update with the deb-src list failed"

mkdir -p "$work/src"
# Downloads and unpacks a source package, prints its directory. The version the Linux build
# uses is taken when the archive serves it; otherwise the newest other version of the release
# that it serves (a security update may be listed before its files reach the mirror).
fetch() {  # package version
  local version
  for version in "$2" $(apt-cache "${apt_options[@]}" madison "$1" | awk -v skip="$2" '$3 != skip { print $3 }' | sort -rV); do
    rm -f "$work/src/$1"_*
    if (cd "$work/src" && apt-get "${apt_options[@]}" source --download-only "$1=$version" >>"$log" 2>&1); then
      [ "$version" = "$2" ] || echo "  $1 $2 could not be fetched; building $version instead" >&2
      echo "$1 $version" >>"$work/versions"
      (cd "$work/src" && dpkg-source --no-check -x "$1"_*.dsc "$1" >>"$log" 2>&1) || fail "dpkg-source -x $1 failed"
      echo "$work/src/$1"
      return
    fi
  done
  fail "apt-get source $1 failed for every version"
}

out="$work/prefix"
mkdir -p "$out/lib" "$out/include"
# Ninja: it keeps both cores of a small machine busy where make leaves one idle.
toolchain=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" -DPITCHORA_WINDOWS_DEPS="$out"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out")

echo "  zlib $zlib_version" >&2
zlib="$(fetch zlib "$zlib_version")"
cmake -S "$zlib" -B "$work/build-zlib" "${toolchain[@]}" >>"$log" 2>&1 || fail "zlib configure failed"
cmake --build "$work/build-zlib" -j"$jobs" --target zlibstatic >>"$log" 2>&1 || fail "zlib build failed"
cp "$work/build-zlib/libzlibstatic.a" "$out/lib/libz.a"
cp "$zlib/zlib.h" "$work/build-zlib/zconf.h" "$out/include/"

echo "  libpng $png_version" >&2
png="$(fetch libpng1.6 "$png_version")"
cmake -S "$png" -B "$work/build-png" "${toolchain[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$out" >>"$log" 2>&1 || fail "libpng configure failed"
cmake --build "$work/build-png" -j"$jobs" >>"$log" 2>&1 || fail "libpng build failed"
cmake --install "$work/build-png" >>"$log" 2>&1 || fail "libpng install failed"

echo "  SDL2 $sdl_version" >&2
sdl="$(fetch libsdl2 "$sdl_version")"
cmake -S "$sdl" -B "$work/build-sdl" "${toolchain[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DSDL_TESTS=OFF >>"$log" 2>&1 || fail "SDL2 configure failed"
cmake --build "$work/build-sdl" -j"$jobs" >>"$log" 2>&1 || fail "SDL2 build failed"
cmake --install "$work/build-sdl" >>"$log" 2>&1 || fail "SDL2 install failed"

# The finished entry appears at once, so a concurrent or interrupted fill never leaves half of one.
{ cat "$work/versions"; echo "g++-mingw-w64-x86-64-posix $toolchain_version"; } >"$out/complete"
rm -rf "$prefix"
mv "$out" "$prefix" 2>/dev/null || [ -f "$prefix/complete" ] || fail "cannot move the libraries to $prefix"
echo "$prefix"
