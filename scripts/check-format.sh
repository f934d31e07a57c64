#!/usr/bin/env bash
# Fails when a C++ file of the game differs from what clang-format makes of it with the repo's
# .clang-format, and lists those files. It changes nothing: `clang-format -i FILE` fixes one.
# Usage: scripts/check-format.sh [repository root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

format=${CLANG_FORMAT:-}
if [ -z "$format" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then format=$candidate; break; fi
  done
fi
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed; scripts/install-deps.sh installs it" >&2
  exit 2
fi

folders=()
for dir in engine game content app tests bench fuzz; do [ -d "$dir" ] && folders+=("$dir"); done
mapfile -t files < <(find "${folders[@]}" -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) | sort)

# Each file is formatted to a pipe and compared; a few at a time, since there are hundreds.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" | xargs -0 -r -n 16 -P "$(nproc)" sh -c \
  'for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$format" | sort)

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "These files differ from clang-format's layout ($("$format" --version | head -n 1)):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Fix with: $format -i FILE..." >&2
  exit 1
fi
echo "Format: ${#files[@]} C++ files match .clang-format."
