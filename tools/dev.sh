#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kelvara, builds it, and runs the show or the tests.
#   tools/dev.sh show   install what is missing, build, run the show
#   tools/dev.sh test   install what is missing, build with warnings as errors, run every test
#                       (plain and sanitizer builds; the include-layering check is one of them),
#                       then fuzz every reader for a bounded time (KELVARA_FUZZ_SECONDS, default 45),
#                       then build the web site and run its tests in headless Chromium and in Firefox ESR (Xvfb),
#                       then cross-build the Windows programs and run their tests under Wine (Xvfb)
#   tools/dev.sh quick  build the plain tree and run its fast tests (labels unit and frame)
#   tools/dev.sh web    install what is missing, build the web site into build-web/site, serve it
#                       on 127.0.0.1 and print the address
#   tools/dev.sh windows  install what is missing, cross-build the Windows programs into
#                       build-win/show, and the zip and the installer into build-win/package
#   tools/dev.sh windows-test  the same, then the Windows build's tests under Wine in Xvfb
# Safe to run again: it installs only missing packages and rebuilds incrementally. KELVARA_JOBS sets
# the parallelism (default: all cores); ccache is used when it is installed. Every build tree
# shares one copy of the generated show data, in build-data/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KELVARA_JOBS:-$(nproc)}
shared_data=(-DKELVARA_SHARED_DATA="$root/build-data")
# The sanitizer trees link the data the plain tree made: the bytes are the same on every build.
data_from_plain=("${shared_data[@]}" -DKELVARA_MAKE_DATA=OFF)
launchers=()
if command -v ccache >/dev/null; then
  launchers=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The test suites use a precompiled header, which ccache caches only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros
fi

# What a minimal Debian 12 lacks, beyond the compilers and libraries: file (CPack's Debian
# package step), the setup dialog's icon loaders and MIME data (librsvg2-common, shared-mime-info),
# which --no-install-recommends leaves out.
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libegl-dev libgl1-mesa-dri libgtk-3-dev librsvg2-common shared-mime-info
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libmpg123-dev libmpg123-0 libmp3lame-dev
  libfreetype-dev fonts-dejavu-core xvfb xauth openbox ffmpeg file
)

# installed PACKAGE: installed, or provided by an installed package (npm, by nodesource's nodejs).
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" ||
    dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
    grep -E "^install ok installed\|(.*[ ,])?$1( |,|$)" >/dev/null
}

install_missing() { # install_missing PACKAGE...
  local missing=()
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  # Through env: sudo would drop the variable from its environment.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() { # build DIR [cmake options...] [--target TARGET]
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then targets+=(--target "$2"); shift 2; else options+=("$1"); shift; fi
  done
  cmake -S "$root" -B "$dir" -G Ninja "${launchers[@]}" "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

# The web build: Debian's emscripten, and for its tests chromium and node's test packages.
web_packages=(emscripten nodejs npm chromium firefox-esr pulseaudio)

# build-web/site: the show as a static site. The show's data comes from the native build's data
# tool; libjpeg-turbo from its Debian source package, compiled by emcc.
build_web() {
  install_missing "${packages[@]}" "${web_packages[@]}"
  build "$root/build" "${shared_data[@]}" --target kelvara-capture --target kelvara-data
  local jpeg
  jpeg=$("$root/tools/debian-source.sh" libjpeg-turbo "$root/build-web/src" | tail -n 1)
  # Debian's emscripten finds its JavaScript modules there only with Debian's own node.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKELVARA_WEB_SHOW_DIR="$root/build/show" -DKELVARA_WEB_JPEG_SOURCE="$jpeg" >/dev/null
  cmake --build "$root/build-web" -j "$jobs"
}

# The browser tests: headless Chromium against the site on 127.0.0.1, frames compared with the
# native capture's. Their packages are the locked versions, installed again when the lock changes;
# each test's time bound is its own option, as Debian's node 18 understands it.
run_web_tests() {
  (cd "$root/tests/web" && if ! cmp -s package-lock.json node_modules/.installed-lock; then
     npm ci --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock
   fi)
  node --test "$root/tests/web/web.test.mjs" "$root/tests/web/serve.test.mjs"
  # Firefox has WebGL 2 only with a display, and runs its AudioContext only with a sound server.
  KELVARA_BROWSER=firefox with_null_sound xvfb-run -a node --test "$root/tests/web/web.test.mjs"
}

# with_null_sound COMMAND...: runs it beside a PulseAudio server of its own whose one sink drops
# the sound, in a fresh runtime folder (the server daemonizes once it is ready).
with_null_sound() {
  local runtime status=0
  runtime=$(mktemp -d)
  XDG_RUNTIME_DIR=$runtime pulseaudio --daemonize --exit-idle-time=-1 -n --load=module-null-sink \
    --load=module-native-protocol-unix --log-target=stderr 2>/dev/null
  XDG_RUNTIME_DIR=$runtime "$@" || status=$?
  XDG_RUNTIME_DIR=$runtime pulseaudio --kill || true
  rm -rf "$runtime"
  return $status
}

# The Windows build: Debian's MinGW-w64 (posix threads), its libraries cross-built from Debian's
# sources into a cache kept between runs, the programs run under Wine in Xvfb.
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev wine wine64 nasm meson nsis zip dpkg-dev imagemagick xauth
)
windows_cache=${KELVARA_WINDOWS_CACHE:-$HOME/.cache/kelvara-windows}

# build-win/show: the Windows programs with their DLLs and the data the native build made.
build_windows() {
  install_missing "${packages[@]}" "${windows_packages[@]}"
  build "$root/build" "${shared_data[@]}" --target kelvara-data
  local prefix
  prefix=$("$root/tools/windows-deps.sh" "$windows_cache" | tail -n 1)
  build "$root/build-win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-toolchain.cmake" \
    -DKELVARA_WINDOWS_PREFIX="$prefix" -DKELVARA_TESTS=ON -DKELVARA_BENCH=OFF -DKELVARA_LINUX_SHOW_DIR="$root/build/show" \
    "${data_from_plain[@]}" "$@" --target all --target kelvara-windows-packages
}

# The Windows build's tests under Wine (the build's prefix, the show's DLLs on Wine's path), in
# an X display of their own; the frame comparison captures with the plain tree's program too.
# One Wine server stays up for the whole run (a test starting while an idle server shuts down
# fails without a word), its helper processes started first, apart from the tests' output pipes.
# Even so Wine now and then fails a test process as it starts, with no output at all (once in
# about a thousand): a failed test runs again, up to three times; a real failure fails every time.
run_windows_tests() {
  build "$root/build" "${shared_data[@]}" --target kelvara-capture --target kelvara-data
  local show=Z:${root//\//\\}\\build-win\\show
  WINEPREFIX="$root/build-win/wine" WINEPATH="$show" WINEDEBUG=-all \
    WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d" \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
    'fail() { echo "windows tests: $1 ($2)" >&2; exit 1; }
     "$1" || fail "the Wine prefix could not be made" $?
     wineserver -p || fail "the Wine server did not start" $?
     wine cmd /c exit </dev/null >/dev/null 2>&1 || fail "Wine could not run a program" $?
     cd "$2" && shift 2 && { ctest "$@"; status=$?; wineserver -k; exit $status; }' _ \
    "$root/tools/wine-run.sh" "$root/build-win" -j "$jobs" --output-on-failure --timeout 1200 --repeat until-pass:3
}

run_tests() { # run_tests DIR [ctest options...]
  local dir=$1; shift
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 1200 "$@")
}

case "${1:-}" in
  show)
    install_missing "${packages[@]}"
    build "$root/build" "${shared_data[@]}"
    cd "$root/build/show" && exec ./kelvara
    ;;
  quick)
    install_missing "${packages[@]}"
    build "$root/build" "${shared_data[@]}"
    run_tests "$root/build" -L '^(unit|frame)$'
    ;;
  test)
    install_missing "${packages[@]}"
    build "$root/build" -DKELVARA_WERROR=ON "${shared_data[@]}"
    run_tests "$root/build"
    build "$root/build-asan" -DKELVARA_SANITIZE=ON -DKELVARA_BENCH=OFF -DKELVARA_WERROR=ON "${data_from_plain[@]}"
    # Every test again under the sanitizers but the fast-forward comparison, which draws the show
    # to 200 s twice, once at 1280x960: its time goes to the software rasteriser, which is not
    # instrumented, and the frame-size switching and read-back it compares run there in the
    # interrupted --scale 2 capture.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests "$root/build-asan" -E '^CaptureFastForward\.'
    # The two threads of the show, the timer's and the audio decoder's, under ThreadSanitizer.
    build "$root/build-tsan" -DKELVARA_TSAN=ON -DKELVARA_BENCH=OFF "${data_from_plain[@]}" --target platform_tests
    KELVARA_SHOW_DIR="$root/build/show" TSAN_OPTIONS=halt_on_error=1 \
      "$root/build-tsan/tests/platform_tests" --gtest_filter='Timer*:ManualTimer*:Audio*:Music*:Sound*:Decoders*'
    KELVARA_SHOW_DIR="$root/build/show" "$root/tools/fuzz.sh" "${KELVARA_FUZZ_SECONDS:-45}"
    build_web
    KELVARA_SITE_DIR="$root/build-web/site" KELVARA_SHOW_DIR="$root/build/show" run_web_tests
    build_windows
    run_windows_tests
    ;;
  web)
    build_web
    exec node "$root/tools/serve-site.mjs" "$root/build-web/site"
    ;;
  windows)
    build_windows
    ;;
  windows-test)
    build_windows
    run_windows_tests
    ;;
  *)
    echo "usage: tools/dev.sh show|test|quick|web|windows|windows-test" >&2
    exit 2
    ;;
esac
