#!/usr/bin/env bash
# Builds the libFuzzer targets (tools/fuzz-build.sh) and runs every target at once for a bounded
# time, each from the seed corpus fuzz_seeds writes, the inputs kept under tests/fuzz/findings,
# and the show's data files when a built show exists. Fails when any target finds a crash, a leak
# or a hang; the inputs that did are kept as fuzz-run/artifacts/<target>-crash-... for turning
# into test fixtures.
#   tools/fuzz.sh [SECONDS]        seconds per target, default 60
# Environment: KELVARA_FUZZ_BUILD (build directory, default build-fuzz),
#              KELVARA_SHOW_DIR (a built show whose data/ adds seeds, default build/show),
#              KELVARA_FUZZ_SEEDS (a seed directory to start from instead of fuzz_seeds' output),
#              KELVARA_FUZZ_TIMEOUT (seconds one input may take, default 10).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${KELVARA_FUZZ_BUILD:-$root/build-fuzz}
show=${KELVARA_SHOW_DIR:-$root/build/show}
source "$root/tools/fuzz-lib.sh"

KELVARA_FUZZ_BUILD=$build "$root/tools/fuzz-build.sh"

run="$build/fuzz-run"
fuzz_prepare_run "$run"
fuzz_add_show_seeds "$show" "$run"

pids=()
for target in "${fuzz_targets[@]}"; do
  corpus=$(fuzz_corpus_name "$target")
  mkdir -p "$run/corpus/$corpus"
  # shellcheck disable=SC2046 # the dictionary option is one word or none
  (cd "$run" && exec "$build/fuzz/$target" -max_total_time="$seconds" -timeout="${KELVARA_FUZZ_TIMEOUT:-10}" \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="artifacts/$target-" \
      $(fuzz_dict_option "$target") "corpus/$corpus" "seeds/$corpus" >"logs/$target.log" 2>&1) &
  pids+=($!)
done

failed=0
for i in "${!fuzz_targets[@]}"; do
  target=${fuzz_targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  echo "$target: $status, $(fuzz_figures "$run/logs/$target.log")"
  [ "$status" = ok ] || tail -n 40 "$run/logs/$target.log"
done
exit $failed
