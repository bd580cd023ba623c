#!/usr/bin/env bash
# Captures the show's reference moments and compares them byte for byte with a reference set,
# so a refactor can show that it changes no frame.
#   tools/compare-frames.sh capture CAPTURE_PROGRAM SHOW_DIR OUT_DIR [SCALE]
#       writes OUT_DIR/scale1 (or scaleK), OUT_DIR/times.txt and OUT_DIR/scale1.log: three
#       moments of every slot (start + 0.5 s, middle, end - 0.5 s, the slots as the program's
#       --slots prints them) and the loading screen
#   tools/compare-frames.sh compare REFERENCE_DIR CANDIDATE_DIR [SCALE]
#       compares the frames of both sets; lists every frame that differs or is missing from
#       either, with its count of differing pixels when ImageMagick is there; exit 1 on any
#   tools/compare-frames.sh check CAPTURE_PROGRAM SHOW_DIR REFERENCE_DIR [SCALE]
#       captures at REFERENCE_DIR/times.txt into a temporary directory and compares
set -euo pipefail

# default_times PROGRAM: three moments of each slot in the program's slot table ("slot start
# end" a line, in show seconds), joined by commas.
default_times() {
  "$1" --slots | tr -d '\r' |
    awk '{ printf "%s%g,%g,%g", (NR > 1 ? "," : ""), $2 + 0.5, ($2 + $3) / 2, $3 - 0.5 } END { print "" }'
}

capture() { # capture PROGRAM SHOW_DIR OUT_DIR SCALE [TIMES]
  local program=$1 show=$2 out=$3 scale=$4 times=${5:-}
  [ -n "$times" ] || times=$(default_times "$program")
  mkdir -p "$out"
  echo "$times" >"$out/times.txt"
  rm -rf "$out/scale$scale"
  "$program" --data "$show" --at "$times" --loading --scale "$scale" --out "$out/scale$scale" \
    >"$out/scale$scale.log" 2>&1
}

compare() { # compare REFERENCE CANDIDATE SCALE
  local reference=$1/scale$3 candidate=$2/scale$3 failures=0 name
  local names
  names=$( (cd "$reference" && ls -- *.png; cd "$candidate" && ls -- *.png) 2>/dev/null | sort -u)
  if [ -z "$names" ]; then
    echo "no frames in $reference or $candidate" >&2
    return 1
  fi
  local count=0
  for name in $names; do
    count=$((count + 1))
    if [ ! -f "$reference/$name" ] || [ ! -f "$candidate/$name" ]; then
      echo "missing: $name"
      failures=$((failures + 1))
    elif ! cmp -s "$reference/$name" "$candidate/$name"; then
      local pixels="?"
      if command -v compare >/dev/null; then
        pixels=$(command compare -metric AE "$reference/$name" "$candidate/$name" null: 2>&1 || true)
      fi
      echo "differs: $name ($pixels pixels)"
      failures=$((failures + 1))
    fi
  done
  echo "$count frames compared, $failures differ or are missing"
  [ "$failures" -eq 0 ]
}

case "${1:-}" in
  capture)
    [ $# -ge 4 ] || { echo "usage: $0 capture PROGRAM SHOW_DIR OUT_DIR [SCALE]" >&2; exit 2; }
    capture "$2" "$3" "$4" "${5:-1}"
    ;;
  compare)
    [ $# -ge 3 ] || { echo "usage: $0 compare REFERENCE_DIR CANDIDATE_DIR [SCALE]" >&2; exit 2; }
    compare "$2" "$3" "${4:-1}"
    ;;
  check)
    [ $# -ge 4 ] || { echo "usage: $0 check PROGRAM SHOW_DIR REFERENCE_DIR [SCALE]" >&2; exit 2; }
    scale=${5:-1}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    times=$(cat "$4/times.txt")
    capture "$2" "$3" "$work" "$scale" "$times"
    compare "$4" "$work" "$scale"
    ;;
  *)
    echo "usage: $0 capture|compare|check ..." >&2
    exit 2
    ;;
esac
