#!/usr/bin/env bash
# Fails when a file under engine/ includes anything of the game, its content or the executable:
# the engine knows nothing of the game. Checks both the paths from the repository root
# ("game/...", "content/...", "app/...") and the game's own include root (game/, so "core/...",
# "camera/..." and every other subsystem folder), and prints each offending line.
# Usage: scripts/check-layers.sh [repository root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

roots=(game content app)
for dir in game/*/; do
  [ -d "$dir" ] && roots+=("$(basename "$dir")")
done

is_root() {
  local first=$1 root
  for root in "${roots[@]}"; do [ "$first" = "$root" ] && return 0; done
  return 1
}

# Whether an include in $1 of path $2 reaches outside the engine into the game's layers.
offends() {
  local file=$1 path=$2 dir resolved
  dir=${file%/*}
  # A path relative to the including file wins when it exists (or climbs out with ../).
  if [ -e "$dir/$path" ] || [[ $path == *../* ]]; then
    resolved=$(realpath -m --relative-to=. "$dir/$path")
    [[ $resolved != engine/* ]]
    return
  fi
  if [[ $path == */* ]]; then
    is_root "${path%%/*}"
    return
  fi
  # A bare name: one of the executable's or the content's own headers.
  [ -e "app/$path" ] || [ -e "content/$path" ]
}

found=0
while IFS= read -r match; do
  file=${match%%:*}
  rest=${match#*:}
  text=${rest#*:}
  include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
  [[ $text =~ $include ]] || continue  # a macro include; nothing to check
  path=${BASH_REMATCH[1]}
  if offends "$file" "$path"; then
    [ "$found" = 0 ] && echo "engine/ must not include the game, its content or the executable:" >&2
    echo "  $match" >&2
    found=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' engine \
           --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' || true)

if [ "$found" = 0 ]; then echo "Layers: engine/ includes nothing of game/, content/ or app/."; fi
exit "$found"
