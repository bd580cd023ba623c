#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kelvara, builds it, and runs the show or the tests.
#   tools/dev.sh show   install what is missing, build, run the show
#   tools/dev.sh test   install what is missing, build with warnings as errors, run every test
#                       (plain and sanitizer builds; the include-layering check is one of them),
#                       then fuzz every reader for a bounded time (KELVARA_FUZZ_SECONDS, default 45)
# Safe to run again: it installs only missing packages and rebuilds incrementally.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libegl-dev libgl1-mesa-dri libgtk-3-dev
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libmpg123-dev libmpg123-0 libmp3lame-dev
  libfreetype-dev fonts-dejavu-core xvfb xauth ffmpeg
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() { # build DIR [cmake options...] [--target TARGET]
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then targets+=(--target "$2"); shift 2; else options+=("$1"); shift; fi
  done
  cmake -S "$root" -B "$dir" -G Ninja "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

run_tests() { # run_tests DIR
  (cd "$1" && ctest -j "$jobs" --output-on-failure --timeout 1200)
}

case "${1:-}" in
  show)
    install_missing
    build "$root/build"
    cd "$root/build/show" && exec ./kelvara
    ;;
  test)
    install_missing
    build "$root/build" -DKELVARA_WERROR=ON
    run_tests "$root/build"
    build "$root/build-asan" -DKELVARA_SANITIZE=ON -DKELVARA_BENCH=OFF -DKELVARA_WERROR=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$root/build-asan"
    # The two threads of the show, the timer's and the audio decoder's, under ThreadSanitizer.
    build "$root/build-tsan" -DKELVARA_TSAN=ON -DKELVARA_BENCH=OFF --target platform_tests
    KELVARA_SHOW_DIR="$root/build/show" TSAN_OPTIONS=halt_on_error=1 \
      "$root/build-tsan/tests/platform_tests" --gtest_filter='Timer*:ManualTimer*:Audio*:Music*:Sound*:Decoders*'
    KELVARA_SHOW_DIR="$root/build/show" "$root/tools/fuzz.sh" "${KELVARA_FUZZ_SECONDS:-45}"
    ;;
  *)
    echo "usage: tools/dev.sh show|test" >&2
    exit 2
    ;;
esac
