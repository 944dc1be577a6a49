#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, when any is missing.
# Usage: tools/install_packages.sh build|test|windows
set -euo pipefail

build_packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev)
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
  clang libclang-rt-14-dev)
# The Windows build (tools/build_windows.sh); its tests run under Wine.
windows_packages=(g++-mingw-w64-x86-64-posix dpkg-dev)
test_packages+=("${windows_packages[@]}" wine64)

wanted=("${build_packages[@]}")
case "${1:-build}" in
  test) wanted+=("${test_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
