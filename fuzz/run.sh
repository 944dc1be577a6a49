#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz and runs each one on its seed corpus.
#
#   fuzz/run.sh --bounded          each target for 20 s on a scratch copy of fuzz/corpus/
#   fuzz/run.sh --long [SECONDS]   each target for SECONDS (default 3600) on a corpus kept
#                                  in build-fuzz/corpus/, which grows from run to run
#   fuzz/run.sh --build            only builds them (./test.sh does, while other tests run)
#
# Exits non-zero when a target crashes or finds a broken property; the input that did it is
# left in build-fuzz/artifacts/<target>/ and its name printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
targets=(fuzz_teamfile fuzz_keyscript fuzz_editor fuzz_import)
# Room for keys behind a team file of two clubs, and for the edits of a whole club (the
# seeds' own size is libFuzzer's default).
declare -A max_len=([fuzz_editor]=4096 [fuzz_import]=4096)
# The words a target's input is made of.
declare -A dictionary=([fuzz_import]="$root/fuzz/fuzz_import.dict")

usage() {
  echo "usage: fuzz/run.sh --bounded | --long [SECONDS] | --build" >&2
  exit 2
}

mode="${1:-}"
case "$mode" in
  --bounded) seconds=20 ;;
  --long) seconds="${2:-3600}" ;;
  --build) seconds=1 ;;
  *) usage ;;
esac
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage

if ! command -v clang++ >/dev/null; then
  echo "fuzz/run.sh: clang++ is missing; tools/install_packages.sh test installs it" >&2
  exit 1
fi

# Ninja, as in ./test.sh (a build directory made before keeps the generator it was made with).
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
echo "== building the fuzz targets in $build"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
[ "$mode" = --build ] && exit 0

# Scratch space in memory when there is some: the corpus copy, and TMPDIR, under which a
# target that writes files makes its own directory (left behind when it crashes).
scratch="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp"
export TMPDIR="$scratch/tmp"

# The corpus a run works on: a scratch copy of the seeds, or for a long run the kept corpus
# with the seeds added.
work_corpus() {
  local target=$1 corpus
  if [ "$mode" = --bounded ]; then
    corpus="$scratch/$target"
  else
    corpus="$build/corpus/$target"
  fi
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/$target"/* "$corpus"/
  echo "$corpus"
}

# One target per core at a time: each runs on one core for its whole time, as it would alone.
parallel="$(nproc)"
run_target() {  # target corpus
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/$1" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
    ${max_len[$1]:+-max_len=${max_len[$1]}} ${dictionary[$1]:+-dict=${dictionary[$1]}} \
    -artifact_prefix="$build/artifacts/$1/" "$2" >"$build/$1.log" 2>&1
}

failed=()
for ((first = 0; first < ${#targets[@]}; first += parallel)); do
  batch=("${targets[@]:first:parallel}")
  pids=()
  for target in "${batch[@]}"; do
    corpus="$(work_corpus "$target")"
    mkdir -p "$build/artifacts/$target"
    run_target "$target" "$corpus" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    target="${batch[i]}"
    log="$build/$target.log"
    echo "== $target for ${seconds}s (log: $log)"
    if wait "${pids[i]}"; then
      grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
    else
      tail -n 40 "$log" >&2
      grep -o "Test unit written to .*" "$log" >&2 || true
      failed+=("$target")
    fi
  done
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz/run.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "== fuzzing found nothing"
