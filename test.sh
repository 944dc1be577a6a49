#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests, end-to-end key-script
# runs, the real-window tests under Xvfb, the install and package checks (DESTDIR install,
# .deb, lintian), the browser edition in headless Chromium, the Windows programs under Wine,
# the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and a short
# bounded run of each fuzz target.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc)"

"$root/tools/install_packages.sh" test

# Builds of their own, so that the options cached here never decide ./run.sh's build/.
echo "== build in build-test (warnings are errors)"
cmake -S "$root" -B "$root/build-test" -DPITCHORA_TESTS=ON -DPITCHORA_WERROR=ON \
  -DPITCHORA_WEB_SITE="$root/build-web" -DPITCHORA_WINDOWS_BUILD="$root/build-windows" >/dev/null
cmake --build "$root/build-test" -j"$jobs"

echo "== browser edition"
"$root/tools/build_web.sh" "$root/build-web"

echo "== Windows build (MinGW-w64; the SDL2 library cache is filled first when it is missing)"
JOBS="$jobs" HOST_MAKE_DEMO_DATA="$root/build-test/make-demo-data" "$root/tools/build_windows.sh" "$root/build-windows"

echo "== tests"
ctest --test-dir "$root/build-test" -j"$jobs" --output-on-failure

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize)"
cmake -S "$root" -B "$root/build-sanitize" -DPITCHORA_TESTS=ON -DPITCHORA_WERROR=ON \
  -DPITCHORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" -j"$jobs" --output-on-failure -LE 'window|install|web'

if [ -x "$root/fuzz/run.sh" ]; then
  echo "== fuzzing (bounded)"
  "$root/fuzz/run.sh" --bounded
fi
echo "== all tests passed"
