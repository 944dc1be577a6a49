#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, when any is missing.
# Usage: tools/install_packages.sh build|web|windows|test
# build: the desktop editor; web: the browser edition (Emscripten); windows: the Windows build
# (tools/build_windows.sh); test: all of them and the tests, the browser edition's in Debian's
# Chromium, the Windows programs' under Wine.
set -euo pipefail

build_packages=(g++ cmake make ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev nlohmann-json3-dev libcli11-dev)
web_packages=(emscripten nodejs)
windows_packages=(g++-mingw-w64-x86-64-posix dpkg-dev)
test_packages=("${web_packages[@]}" "${windows_packages[@]}" wine64
  chromium chromium-driver python3-selenium googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick openbox
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream mandoc groff  # install and package checks
  bash-completion zsh fish)  # the shell completions load in each shell

wanted=("${build_packages[@]}")
case "${1:-build}" in
  web) wanted+=("${web_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
  test) wanted+=("${test_packages[@]}") ;;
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
