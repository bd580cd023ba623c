#!/usr/bin/env bash
# Fails on any include in src/ that runs from a lower folder into a higher one. Each folder's
# code includes only its own folder and the folders below it:
#   app > parts > overlay > lightwave > engine > render > platform
# (parts and overlay are one layer of the show, but the parts build on the overlay toolkit, so
# the overlay may not include a part).
#   tools/check-includes.sh [SRC_DIR]     default: the repository's src/
set -euo pipefail

src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
layers=(platform render engine lightwave overlay parts app)

rank() { # rank FOLDER: its place in layers, or nothing for a folder that is not a layer
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[i]}" = "$1" ] && { echo "$i"; return; }
  done
}

failures=0
for folder in "${layers[@]}"; do
  [ -d "$src/$folder" ] || continue
  own=$(rank "$folder")
  while IFS=: read -r file line text; do
    included=${text#*\"}
    target=${included%%/*}
    [ "$target" = "$included" ] && continue  # no folder: a file beside it
    other=$(rank "$target")
    [ -n "$other" ] || continue
    if [ "$other" -gt "$own" ]; then
      echo "${file#"$src"/}:$line: $folder includes the higher layer $target: \"${included%\"*}\"" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$folder" || true)
done

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) run upward through the layers" >&2
  exit 1
fi
echo "includes follow the layers: ${layers[*]}"
