#!/usr/bin/env bash
# Builds the benchmarks in build-bench (Release) and prints one table of every
# measurement, each ratio against its goal, all measured in this one run:
#   - load and save of the England file against plain stdio on a memory file system;
#   - team-screen keys against converting one frame to RGBA (in-process, headless);
#   - start-up of pitchora-edit to its first frame under Xvfb, against a minimal SDL program;
#   - CPU time of pitchora-edit in its intro and waiting for a key, against the wall time;
#   - peak memory of pitchora-edit and pitchora-replay over a full cycle;
#   - pitchora-teams over a directory of the whole game's size (find, export DIR, import
#     DIR) against its file I/O, their time per club at 1, 10 and 86 files, and the peak
#     memory of import DIR.
# Nothing here fails on a missed goal: the table says "MISSED" and the run goes on.
# Usage: bench/run.sh [pitchora-bench options, e.g. --benchmark_filter=key]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"

"$root/tools/install_packages.sh" test
cmake -S "$root" -B "$build" -DPITCHORA_BENCH=ON -DPITCHORA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target pitchora-bench pitchora-peak pitchora-edit pitchora-replay \
  pitchora-teams make-demo-data pitchora-first-frame pitchora-sdl-floor >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows="$work/rows.tsv"

echo "== In-process benchmarks (Google Benchmark; median of 5 repetitions)"
"$build/pitchora-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --ratio_out="$rows" "$@"

echo "== pitchora-edit under Xvfb (about 30 s)"
bash "$root/bench/window.sh" "$build" "$rows"

# pitchora-replay over the same full cycle, in a fresh demo directory.
mkdir "$work/demo"
"$build/make-demo-data" "$work/demo" >/dev/null
fail() {
  echo "bench/run.sh: $*" >&2
  exit 1
}
"$build/pitchora-peak" "$work/replay.peak" \
  "$build/pitchora-replay" -C "$work/demo" "$root/bench/cycle.keys" >/dev/null
grep -q ' exit=0$' "$work/replay.peak" || fail "pitchora-replay did not end with 0: $(cat "$work/replay.peak")"
[ -s "$work/demo/team.x00" ] || fail "pitchora-replay's cycle did not save team.x00"
awk '{ sub(/^peak_kb=/, "", $1)
       printf "peak memory of pitchora-replay, full cycle\t%.1f MiB\t-\t-\t-\tmeasured\n", $1 / 1024 }' \
  "$work/replay.peak" >>"$rows"

# pitchora-teams import of a whole game's directory, its export unchanged.
"$build/make-demo-data" --world "$work/world" >/dev/null
"$build/pitchora-teams" export "$work/world" -o "$work/world.csv"
"$build/pitchora-peak" "$work/import.peak" "$build/pitchora-teams" import "$work/world" "$work/world.csv" >/dev/null
grep -q ' exit=0$' "$work/import.peak" || fail "pitchora-teams import did not end with 0: $(cat "$work/import.peak")"
awk '{ sub(/^peak_kb=/, "", $1); mib = $1 / 1024
       printf "peak memory of pitchora-teams import DIR, 86 files\t%.1f MiB\t-\t-\t≤ 64 MiB\t%s\n", mib, mib <= 64 ? "met" : "MISSED" }' \
  "$work/import.peak" >>"$rows"

# Every row of the whole game is in the table, measured or not.
for row in "find over 86 team files" "export DIR of 86 files" "import DIR of an unchanged export" \
  "import DIR, a field changed" "export DIR, time per club" "import DIR, time per club" \
  "peak memory of pitchora-teams import DIR"; do
  grep -q "^$row" "$rows" || fail "the table has no row \"$row\""
done

echo
echo "Machine: $(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo), $(nproc) CPUs"
echo
echo "| measurement | editor | floor | ratio | goal | result |"
echo "|---|---|---|---|---|---|"
awk -F'\t' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6 }' "$rows"
