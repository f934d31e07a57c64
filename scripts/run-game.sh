#!/usr/bin/env bash
# Builds the game and runs it; headless when there is no display. Extra arguments go to streetfall.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
args=("$@")
if [ -z "${DISPLAY:-}" ] && [[ ! " ${args[*]} " =~ " --headless " ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/streetfall "${args[@]}"
