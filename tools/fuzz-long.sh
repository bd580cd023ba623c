#!/usr/bin/env bash
# Runs every fuzz target at once until each has made a given number of executions or a time limit
# is up, the long run beside the short one of tools/fuzz.sh. Each target starts from fuzz_seeds'
# seeds, the show's data files and the corpus kept from earlier runs; afterwards the new entries
# that add coverage are merged into that kept corpus (outside the repository), and every finding
# is minimised into tests/fuzz/findings/<corpus>/, which tools/fuzz.sh replays on every run: turn
# it into a test of the reader it hit, then fix the reader. Prints executions and coverage per
# target; fails when a target found something.
#   tools/fuzz-long.sh [-n EXECUTIONS] [-t MINUTES]
#       -n  executions per target, default 10000000
#       -t  time limit per target in minutes, default none
# Environment: KELVARA_FUZZ_BUILD (build directory, default build-fuzz),
#              KELVARA_FUZZ_CORPUS (the kept corpus, default ~/.cache/kelvara-fuzz/corpus),
#              KELVARA_SHOW_DIR (a built show whose data/ adds seeds, default build/show),
#              KELVARA_FUZZ_TIMEOUT (seconds one input may take, default 30).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
executions=10000000
minutes=0
usage() { echo "usage: tools/fuzz-long.sh [-n EXECUTIONS] [-t MINUTES]" >&2; exit 2; }
while getopts n:t: option; do
  case "$option" in
    n) executions=$OPTARG ;;
    t) minutes=$OPTARG ;;
    *) usage ;;
  esac
done
for number in "$executions" "$minutes"; do
  case "$number" in ''|*[!0-9]*) usage ;; esac
done
build=${KELVARA_FUZZ_BUILD:-$root/build-fuzz}
kept=${KELVARA_FUZZ_CORPUS:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvara-fuzz/corpus}
show=${KELVARA_SHOW_DIR:-$root/build/show}
source "$root/tools/fuzz-lib.sh"

KELVARA_FUZZ_BUILD=$build "$root/tools/fuzz-build.sh"

run="$build/fuzz-long-run"
fuzz_prepare_run "$run"
fuzz_add_show_seeds "$show" "$run"

pids=()
for target in "${fuzz_targets[@]}"; do
  corpus=$(fuzz_corpus_name "$target")
  mkdir -p "$run/corpus/$corpus" "$kept/$corpus"
  # New entries go to the first directory, the run's own; the kept corpus only gains by merging.
  # shellcheck disable=SC2046 # the dictionary option is one word or none
  (cd "$run" && exec "$build/fuzz/$target" -runs="$executions" -max_total_time="$((minutes * 60))" \
      -timeout="${KELVARA_FUZZ_TIMEOUT:-30}" -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="artifacts/$target-" $(fuzz_dict_option "$target") \
      "corpus/$corpus" "$kept/$corpus" "seeds/$corpus" >"logs/$target.log" 2>&1) &
  pids+=($!)
done

# minimise TARGET ARTIFACT: the smallest input that still fails, into the findings directory.
minimise() {
  local target=$1 artifact=$2 findings out
  findings=$root/tests/fuzz/findings/$(fuzz_corpus_name "$target")
  mkdir -p "$findings"
  out=$findings/$(basename "$artifact" | sed "s/^$target-//")
  (cd "$run" && "$build/fuzz/$target" -minimize_crash=1 -max_total_time=120 -timeout="${KELVARA_FUZZ_TIMEOUT:-30}" \
      -exact_artifact_path="$out" "$artifact" >>"logs/$target-minimise.log" 2>&1) || true
  [ -s "$out" ] || cp "$artifact" "$out"
  echo "  finding: $out"
}

failed=0
for i in "${!fuzz_targets[@]}"; do
  target=${fuzz_targets[$i]}
  corpus=$(fuzz_corpus_name "$target")
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  before=$(find "$kept/$corpus" -type f | wc -l)
  (cd "$run" && "$build/fuzz/$target" -merge=1 "$kept/$corpus" "corpus/$corpus" >"logs/$target-merge.log" 2>&1) || true
  after=$(find "$kept/$corpus" -type f | wc -l)
  echo "$target: $status, $(fuzz_figures "$run/logs/$target.log"), kept corpus $before -> $after"
  for artifact in "$run/artifacts/$target"-*; do
    [ -e "$artifact" ] && minimise "$target" "$artifact"
  done
done
exit $failed
