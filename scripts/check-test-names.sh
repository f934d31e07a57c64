#!/usr/bin/env bash
# Fails when a test's ctest name carries its parameter's printed bytes ("GetParam() = 16-byte
# object <C0-ED ...>"): such names change from one listing to the next, so `ctest -R` and
# --rerun-failed cannot find them. Runs on the test build (cmake --build --preset test first).
set -euo pipefail
cd "$(dirname "$0")/.."
listing=$(ctest --preset test -N)
bad=$(grep -E 'GetParam\(\)|TypeParam =|-byte object' <<<"$listing" || true)
if [ -n "$bad" ]; then
  echo "Tests named after their parameter's bytes; give the suite a name generator:" >&2
  echo "$bad" >&2
  exit 1
fi
echo "Test names: $(grep -cE '^[[:space:]]*Test[[:space:]]+#' <<<"$listing") tests, none named after parameter bytes."
