#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each one for the
# given number of seconds (default 60):
#   scripts/fuzz.sh [seconds per target]
# Each target starts from its seed corpus in tests/fuzz/corpus/<target>, which
# is only read; the inputs it finds go to build/fuzz/corpus/<target>, and the
# input of a crash to build/fuzz/crashes/. The script fails at the first target
# that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

scripts/install-deps.sh --tests

build=build/fuzz
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DORVANE_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  echo "== fuzz_$target for $seconds s"
  mkdir -p "$build/corpus/$target"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
    "$build/corpus/$target" "$seeds"
done
