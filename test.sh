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
# Ninja builds, which keep every core busy to the end where make leaves some idle; a build
# directory that exists already keeps the generator it was made with (CMake reads the
# variable only when it makes one).
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"

windows_cache_log="$(mktemp)"
sanitize_log="$(mktemp)"
fuzz_log="$(mktemp)"
lane=
# Builds still running when the script stops (a failure, Ctrl+C) are stopped with it.
trap '[ -z "$lane" ] || kill -- "-$lane" 2>/dev/null
  rm -f "$windows_cache_log" "$sanitize_log" "$sanitize_log.status" "$fuzz_log"' EXIT

# The Windows library cache (when it is missing) is filled while the first builds run: much
# of a fill is fetching and configuring, which keep one core at most busy.
"$root/tools/windows/deps.sh" -j "$jobs" >/dev/null 2>"$windows_cache_log" &
windows_cache=$!

# The sanitizer build and then the fuzz build run from the start beside everything else, at
# the lowest priority and in a process group of their own: they take what the phases below
# leave idle (configuring, linking, fetching, and the tests' waits on browsers, windows and
# Wine, about half of their time), never a core that a build or a test wants. A session of
# its own is a scheduling group of its own where Linux groups by session (autogroup), which
# must be given the low priority too.
lane_steps='
  echo 19 2>/dev/null >/proc/self/autogroup || true
  { cmake -S "$1" -B "$1/build-sanitize" -DPITCHORA_TESTS=ON -DPITCHORA_WERROR=ON -DPITCHORA_SANITIZE=ON \
      -DCMAKE_BUILD_TYPE=Debug >/dev/null && cmake --build "$1/build-sanitize" -j"$2"; } >"$3" 2>&1
  echo $? >"$3.status"
  if [ -x "$1/fuzz/run.sh" ]; then "$1/fuzz/run.sh" --build; fi >"$4" 2>&1'
setsid nice -n 19 bash -c "$lane_steps" builds "$root" "$jobs" "$sanitize_log" "$fuzz_log" &
lane=$!

# Builds of their own, so that the options cached here never decide ./run.sh's build/.
echo "== build in build-test (warnings are errors)"
cmake -S "$root" -B "$root/build-test" -DPITCHORA_TESTS=ON -DPITCHORA_WERROR=ON \
  -DPITCHORA_WEB_SITE="$root/build-web" -DPITCHORA_WINDOWS_BUILD="$root/build-windows" >/dev/null
cmake --build "$root/build-test" -j"$jobs"

echo "== browser edition"
"$root/tools/build_web.sh" "$root/build-web"

echo "== Windows build (MinGW-w64; the SDL2 library cache is filled first when it is missing)"
wait "$windows_cache" || { cat "$windows_cache_log" >&2; exit 1; }
cat "$windows_cache_log"
JOBS="$jobs" HOST_MAKE_DEMO_DATA="$root/build-test/make-demo-data" "$root/tools/build_windows.sh" "$root/build-windows"

# A test of the real window, the page or the Wine programs waits on a display server, a
# browser or Wine; under a machine's full load such a wait may, rarely, run out. When every
# failure is one of those, they run once more, alone, and must pass then.
# Any other failure, or a second one, fails the run.
rerun_waiting_tests() {
  local failed="$root/build-test/Testing/Temporary/LastTestsFailed.log"
  [ -s "$failed" ] && ! cut -d: -f2- "$failed" | grep -qvE '^(window|windows|web|install)\.' || return 1
  echo "== again, alone: the tests that waited on a display, a browser or Wine and failed"
  cut -d: -f2- "$failed"
  ctest --test-dir "$root/build-test" --rerun-failed --output-on-failure
}

echo "== tests"
ctest --test-dir "$root/build-test" -j"$jobs" --output-on-failure || rerun_waiting_tests

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize)"
until [ -s "$sanitize_log.status" ] || ! kill -0 "$lane" 2>/dev/null; do sleep 1; done
cat "$sanitize_log"
[ "$(cat "$sanitize_log.status" 2>/dev/null)" = 0 ] || exit 1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" -j"$jobs" --output-on-failure -LE 'window|install|web'

wait "$lane" || { cat "$fuzz_log" >&2; exit 1; }
lane=
if [ -x "$root/fuzz/run.sh" ]; then
  echo "== fuzzing (bounded)"
  cat "$fuzz_log"
  "$root/fuzz/run.sh" --bounded
fi
echo "== all tests passed"
