#!/usr/bin/env bash
# Checks the layering and the format of the sources, builds and runs every test under the
# sanitizers, runs the fuzzers for a bounded time and checks that the benchmarks still build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries (SDL's D-Bus connection) only; see the file.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

# Cheap checks first: they fail in seconds, before a build of minutes.
scripts/check-layers.sh
scripts/check-format.sh

cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
scripts/check-test-names.sh
# The GL tests need a display: without one, a virtual X server gives Mesa's software GL.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset test -j"$jobs"
else
  ctest --preset test -j"$jobs"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
scripts/run-fuzzers.sh "${FUZZ_SECONDS:-30}"

cmake --preset bench >/dev/null
cmake --build --preset bench -j"$jobs"
echo "All tests passed."
