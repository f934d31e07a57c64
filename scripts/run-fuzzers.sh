#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time from its seed corpus (fuzz/corpus/<name>).
# A crash fails the script; the input that caused it is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
found=0
for target in build/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  seeds=fuzz/corpus/${name%_fuzz}
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  echo "Fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "${dirs[@]}" > "$artifacts/$name.log" 2>&1; then
    tail -n 40 "$artifacts/$name.log"
    echo "$name failed; see $artifacts" >&2
    exit 1
  fi
  tail -n 6 "$artifacts/$name.log"
  rm -rf "$corpus"
done
if [ "$found" = 0 ]; then
  echo "No fuzz targets in build/fuzz; build them with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
  exit 1
fi
