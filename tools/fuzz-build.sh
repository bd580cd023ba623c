#!/usr/bin/env bash
# Builds the libFuzzer targets and fuzz_seeds with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build directory. libjpeg-turbo is compiled there from
# its Debian source with the same flags and linked statically in place of the system's library,
# so the JPEG target's coverage counts the decoder and not only our wrapper. The library is built
# once per build directory (its build time is printed then) and reused afterwards.
#   tools/fuzz-build.sh
# Environment: KELVARA_FUZZ_BUILD (build directory, default build-fuzz),
#              KELVARA_FUZZ_JOBS (parallel compile jobs, default 4).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARA_FUZZ_BUILD:-$root/build-fuzz}
jobs=${KELVARA_FUZZ_JOBS:-4}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
jpeg=$build/libjpeg-turbo
jpeg_lib=$jpeg/install/lib/libjpeg.a
launcher=""
command -v ccache >/dev/null && launcher=-DCMAKE_C_COMPILER_LAUNCHER=ccache

build_jpeg() {
  local source start
  source=$("$root/tools/debian-source.sh" libjpeg-turbo "$jpeg/source")
  start=$(date +%s)
  # The Huffman encoder only writes the seeds; UndefinedBehaviorSanitizer makes it the slowest
  # file of the build by far (two minutes), so it is left to AddressSanitizer alone.
  mkdir -p "$jpeg"
  printf '[undefined]\nsrc:*/jchuff.c\n' >"$jpeg/encoder-ignorelist.txt"
  # SIMD off: the hand-written assembly would be neither instrumented nor checked.
  CC=clang cmake -S "$source" -B "$jpeg/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags -fsanitize-ignorelist=$jpeg/encoder-ignorelist.txt" $launcher \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=ON >/dev/null
  cmake --build "$jpeg/build" --target jpeg-static -j "$jobs"
  mkdir -p "$jpeg/install/include" "$jpeg/install/lib"
  cp "$source"/{jpeglib.h,jerror.h,jmorecfg.h} "$jpeg/build/jconfig.h" "$jpeg/install/include/"
  cp "$jpeg/build/libjpeg.a" "$jpeg_lib"
  echo "fuzz-build: instrumented libjpeg-turbo built in $(($(date +%s) - start)) s"
}

[ -f "$jpeg_lib" ] || build_jpeg

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVARA_FUZZ=ON -DKELVARA_SANITIZE=ON -DKELVARA_BENCH=OFF \
  $launcher ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache} \
  -DJPEG_INCLUDE_DIR="$jpeg/install/include" -DJPEG_LIBRARY="$jpeg_lib" \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" --target fuzz_seeds fuzz_lwo fuzz_lws fuzz_lws_parse fuzz_tokenizer fuzz_tga fuzz_jpeg -j "$jobs"
