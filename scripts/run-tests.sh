#!/usr/bin/env bash
# Builds and runs every test under the sanitizers, runs the fuzzers for a bounded time and
# checks that the benchmarks still build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
scripts/run-fuzzers.sh "${FUZZ_SECONDS:-30}"

cmake --preset bench >/dev/null
cmake --build --preset bench -j"$jobs"
echo "All tests passed."
