# shellcheck shell=bash
# Shared by tools/fuzz.sh and tools/fuzz-long.sh (sourced, not run): the targets, their
# dictionaries, the run directory with its seeds, and the figures read back from a log.
# The sourcing script sets root (the checkout) and build (the fuzz build directory).
: "${root:?}" "${build:?}"
fuzz_targets=(fuzz_lwo fuzz_lws fuzz_lws_parse fuzz_tokenizer fuzz_tga fuzz_jpeg)

# The corpus directory name of a target: fuzz_lwo -> lwo, fuzz_lws_parse -> lws_parse.
fuzz_corpus_name() { echo "${1#fuzz_}"; }

# -dict=... for a target that has a dictionary (the tokenizer reads scene text), else nothing.
fuzz_dict_option() {
  local dicts=$root/tests/fuzz
  case "$1" in
    fuzz_lwo) echo "-dict=$dicts/lwo.dict" ;;
    fuzz_lws|fuzz_lws_parse|fuzz_tokenizer) echo "-dict=$dicts/lws.dict" ;;
    fuzz_jpeg) echo "-dict=$dicts/jpeg.dict" ;;
  esac
}

# fuzz_prepare_run RUN: a fresh RUN with seeds/<corpus> from fuzz_seeds, artifacts/, logs/, and
# the objects the LWS target builds beside them. KELVARA_FUZZ_SEEDS names a seed directory of the
# same layout to use in place of fuzz_seeds' output.
fuzz_prepare_run() {
  local run=$1
  rm -rf "$run"
  mkdir -p "$run/artifacts" "$run/logs"
  if [ -n "${KELVARA_FUZZ_SEEDS:-}" ]; then
    cp -r "$KELVARA_FUZZ_SEEDS" "$run/seeds"
  else
    "$build/fuzz/fuzz_seeds" "$run/seeds" >/dev/null
  fi
  ln -s seeds/fuzz_objects "$run/fuzz_objects"
  # Inputs that once failed are replayed first by every run.
  local target findings
  for target in "${fuzz_targets[@]}"; do
    findings=$root/tests/fuzz/findings/$(fuzz_corpus_name "$target")
    if [ -d "$findings" ]; then
      cp "$findings"/* "$run/seeds/$(fuzz_corpus_name "$target")/" 2>/dev/null || true
    fi
  done
}

# fuzz_add_show_seeds SHOW RUN: the data files of a built show as further seeds (files over the
# fuzzers' -max_len are left out). Not its JPEGs: at 256 x 256 and more, every mutation of one is
# decoded in full, which cut the JPEG target's executions twenty- to sixty-fold for less coverage
# than the generated seeds reach.
fuzz_add_show_seeds() {
  local show=$1 run=$2
  [ -d "$show/data" ] || return 0
  local pattern dir
  for pair in '*.lwo lwo' '*.lws lws' '*.lws lws_parse' '*.lws tokenizer' '*.tga tga'; do
    read -r pattern dir <<<"$pair"
    # The slash lets find enter data/ where it is a link to a shared copy.
    find "$show/data/" -maxdepth 2 -iname "$pattern" -size -64k -exec cp {} "$run/seeds/$dir/" \; 2>/dev/null || true
  done
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# fuzz_figures LOG: "N executions, cov C ft F (from the seeds: cov C0 ft F0)".
fuzz_figures() {
  local log=$1 runs start last
  runs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  start=$(grep -m1 -o 'INITED cov: [0-9]* ft: [0-9]*' "$log" | awk '{print "cov " $3 " ft " $5}' || true)
  last=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 | awk '{print "cov " $2 " ft " $4}' || true)
  echo "${runs:-?} executions, ${last:-cov ? ft ?} (from the seeds: ${start:-?})"
}
