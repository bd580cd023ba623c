#!/usr/bin/env bash
# The Windows capture's reference set (tools/compare-frames.sh: three moments of every slot and
# the loading screen) against the Linux capture's, made here from the same sources and data:
# the same bytes, frame for frame. The C libraries' sinf and cosf round differently (MinGW's in
# the x87 unit, glibc's in double) and would move edge pixels of 11 of these frames by up to 71
# levels, which is why the engine computes sines and cosines itself (render/trigonometry.h). A
# frame that differs is listed with its largest and mean difference per channel, which tells a
# rounding (a few levels at a few edge pixels) from a fault.
#   frames_test.sh LINUX_CAPTURE WINDOWS_CAPTURE SHOW_DIR     (inside an X display: xvfb-run -a)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
linux=${1:?usage: frames_test.sh LINUX_CAPTURE WINDOWS_CAPTURE SHOW_DIR}
windows=${2:?usage: frames_test.sh LINUX_CAPTURE WINDOWS_CAPTURE SHOW_DIR}
show=${3:?usage: frames_test.sh LINUX_CAPTURE WINDOWS_CAPTURE SHOW_DIR}

work=$(mktemp -d)
# A capture that fails says why in its log.
finish() {
  [ "$1" -eq 0 ] || tail -n 5 "$work"/*/scale1.log 2>/dev/null || true
  rm -rf "$work"
}
trap 'finish $?' EXIT
"$root/tools/compare-frames.sh" capture "$linux" "$show" "$work/linux" 1 &
linux_capture=$!
"$root/tools/compare-frames.sh" capture "$windows" "$show" "$work/windows" 1
wait "$linux_capture"

differing=0 identical=0 failed=0
for reference in "$work"/linux/scale1/*.png; do
  name=$(basename "$reference")
  candidate=$work/windows/scale1/$name
  if [ ! -f "$candidate" ]; then
    echo "missing from the Windows set: $name"
    failed=1
    continue
  fi
  if cmp -s "$reference" "$candidate"; then
    identical=$((identical + 1))
    continue
  fi
  differing=$((differing + 1))
  # Per channel: the largest difference at any pixel and the mean difference, in levels.
  stats=$(convert "$reference" "$candidate" -compose difference -composite -separate \
    -format '%[fx:round(maxima*255)] %[fx:mean*255]\n' info:)
  echo "$name differs: per channel (max mean) $(echo "$stats" | tr '\n' ' ')"
  failed=1
done
count=$(find "$work/windows/scale1" -name '*.png' | wc -l)
echo "$identical identical, $differing differing, $count frames from Windows"
[ "$count" -eq "$((identical + differing))" ] || { echo "the Windows set has frames the Linux set lacks"; failed=1; }
[ "$identical" -gt 0 ] || failed=1
exit "$failed"
