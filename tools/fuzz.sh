#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in their own build directory and runs every target at once for a bounded time, each from a
# seed corpus written by fuzz_seeds (plus the show's data files when a built show exists).
# Fails when any target finds a crash, a leak or a hang; the inputs that did are kept as
# fuzz-run/artifacts/<target>-crash-... for turning into test fixtures.
#   tools/fuzz.sh [SECONDS]        seconds per target, default 60
# Environment: KELVARA_FUZZ_BUILD (build directory, default build-fuzz),
#              KELVARA_SHOW_DIR (a built show whose data/ adds seeds, default build/show),
#              KELVARA_FUZZ_TIMEOUT (seconds one input may take, default 10).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${KELVARA_FUZZ_BUILD:-$root/build-fuzz}
show=${KELVARA_SHOW_DIR:-$root/build/show}
targets=(fuzz_lwo fuzz_lws fuzz_tokenizer fuzz_tga fuzz_jpeg)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVARA_FUZZ=ON -DKELVARA_SANITIZE=ON -DKELVARA_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" --target fuzz_seeds "${targets[@]}" -j "$(nproc)"

run="$build/fuzz-run"
rm -rf "$run"
mkdir -p "$run/artifacts" "$run/logs"
"$build/fuzz/fuzz_seeds" "$run/seeds"
# The LWS target builds its scenes from the objects fuzz_seeds wrote beside the corpus.
ln -s seeds/fuzz_objects "$run/fuzz_objects"

add_show_seeds() { # add_show_seeds PATTERN DIR (files over the fuzzers' -max_len are left out)
  if [ -d "$show/data" ]; then
    # The slash lets find enter data/ where it is a link to a shared copy.
    find "$show/data/" -maxdepth 2 -iname "$1" -size -64k -exec cp {} "$run/seeds/$2/" \; 2>/dev/null || true
  fi
}
add_show_seeds '*.lwo' lwo
add_show_seeds '*.lws' lws
add_show_seeds '*.lws' tokenizer
add_show_seeds '*.jpg' jpeg
add_show_seeds '*.tga' tga

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
for target in "${targets[@]}"; do
  seeds=${target#fuzz_}
  mkdir -p "$run/corpus/$seeds"
  (cd "$run" && exec "$build/fuzz/$target" -max_total_time="$seconds" -timeout="${KELVARA_FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="artifacts/$target-" \
      "corpus/$seeds" "seeds/$seeds" >"logs/$target.log" 2>&1) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(grep -m1 'stat::number_of_executed_units' "$run/logs/$target.log" | awk '{print $2}' || true)
  echo "$target: $status, ${runs:-?} executions"
  [ "$status" = ok ] || tail -n 40 "$run/logs/$target.log"
done
exit $failed
