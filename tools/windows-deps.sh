#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, from Debian's source packages, with the
# MinGW-w64 posix compilers, into a prefix kept between runs.
#   tools/windows-deps.sh CACHE    builds what is missing into CACHE/prefix and prints its path
# CACHE holds src/ (the unpacked sources), build/ (one tree per library) and prefix/ (what the
# Kelvara build reads). zlib is Debian's own MinGW package. A library is built again only when
# its source version or this script changes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${1:?usage: tools/windows-deps.sh CACHE}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
jobs=${KELVARA_JOBS:-$(nproc)}
triple=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-toolchain.cmake
export KELVARA_WINDOWS_PREFIX=$prefix
mkdir -p "$prefix" "$cache/build"

source_of() { "$root/tools/debian-source.sh" "$1" "$cache/src" | tail -n 1; }

# A library's recipe: the function below that builds it, with the toolchain file.
recipe() { { declare -f "$1"; cat "$toolchain"; } | sha256sum | cut -c1-12; }
# built NAME SOURCE: true when NAME was built from SOURCE by its present recipe already.
built() { [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$(basename "$2") $(recipe "$1")" ]; }
mark_built() { echo "$(basename "$2") $(recipe "$1")" >"$prefix/.built-$1"; }

cmake_library() { # cmake_library NAME SOURCE [cmake options...]
  local name=$1 source=$2; shift 2
  built "$name" "$source" && return 0
  echo "Cross-building $name from $(basename "$source")" >&2
  rm -rf "$cache/build/$name"
  cmake -S "$source" -B "$cache/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$cache/build/$name" -j "$jobs" >&2
  cmake --install "$cache/build/$name" >&2
  mark_built "$name" "$source"
}

sdl2() {
  cmake_library sdl2 "$(source_of libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
}

jpeg() {
  cmake_library jpeg "$(source_of libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON
}

png() {
  cmake_library png "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
}

googletest() {
  cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# The decoder is a DLL the show loads at run time; no audio output of its own. Unpacking leaves
# the generated build files no newer than their sources: make must not try to regenerate them.
no_autotools=(ACLOCAL=true AUTOMAKE=true AUTOCONF=true AUTOHEADER=true)
mpg123() {
  local source
  source=$(source_of mpg123)
  built mpg123 "$source" && return 0
  echo "Cross-building mpg123 from $(basename "$source")" >&2
  rm -rf "$cache/build/mpg123"
  mkdir -p "$cache/build/mpg123"
  (cd "$cache/build/mpg123" &&
    "$source/configure" --host=$triple --prefix="$prefix" CC=$triple-gcc-posix \
      --enable-shared --disable-static --with-audio=dummy --disable-components --enable-libmpg123 >&2 &&
    make -j "$jobs" "${no_autotools[@]}" >&2 && make install "${no_autotools[@]}" >&2)
  mark_built mpg123 "$source"
}

# The MP3 encoder, for the audio tests only (they make their sound on the spot): the library
# alone, no program.
lame() {
  local source
  source=$(source_of lame)
  built lame "$source" && return 0
  echo "Cross-building lame from $(basename "$source")" >&2
  rm -rf "$cache/build/lame"
  mkdir -p "$cache/build/lame"
  # Its export list names a function the library no longer has, which MinGW's linker refuses.
  sed -i '/^lame_init_old$/d' "$source/include/libmp3lame.sym"
  (cd "$cache/build/lame" &&
    "$source/configure" --host=$triple --prefix="$prefix" CC=$triple-gcc-posix \
      --enable-shared --disable-static --disable-frontend --disable-gtktest >&2 &&
    make -j "$jobs" "${no_autotools[@]}" >&2 && make install "${no_autotools[@]}" >&2)
  mark_built lame "$source"
}

# Only the WGL entry points: no GLX, no EGL, no X11.
epoxy() {
  local source cross
  source=$(source_of libepoxy)
  built epoxy "$source" && return 0
  echo "Cross-building libepoxy from $(basename "$source")" >&2
  rm -rf "$cache/build/epoxy"
  mkdir -p "$cache/build"
  cross=$cache/build/mingw-w64.meson
  cat >"$cross" <<MESON
[binaries]
c = '$triple-gcc-posix'
cpp = '$triple-g++-posix'
ar = '$triple-ar'
strip = '$triple-strip'
windres = '$triple-windres'
pkgconfig = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
MESON
  meson setup "$cache/build/epoxy" "$source" --cross-file "$cross" --prefix "$prefix" \
    --buildtype release -Dglx=no -Degl=no -Dx11=false -Dtests=false -Ddocs=false >&2
  ninja -C "$cache/build/epoxy" -j "$jobs" >&2
  ninja -C "$cache/build/epoxy" install >&2
  # epoxy.pc requires a gl package; on Windows that is the system's opengl32.
  printf 'Name: gl\nDescription: the system OpenGL\nVersion: 1.1\nLibs: -lopengl32\nCflags:\n' \
    >"$prefix/lib/pkgconfig/gl.pc"
  mark_built epoxy "$source"
}

# The licence of each library the Windows programs carry (the DLLs beside them and the libraries
# linked in), for the packages' licenses folder: as Debian states it, or the upstream's own
# where the source came without Debian's files (libepoxy).
licenses() {
  local folder=$prefix/share/licenses package source
  rm -rf "$folder"
  mkdir -p "$folder"
  for package in libsdl2 libjpeg-turbo libpng1.6 mpg123 libepoxy; do
    source=$(source_of $package)
    if [ -f "$source/debian/copyright" ]; then
      cp "$source/debian/copyright" "$folder/$package.txt"
    else
      cp "$source/COPYING" "$folder/$package.txt"
    fi
  done
  cp /usr/share/doc/libz-mingw-w64/copyright "$folder/zlib.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$folder/mingw-w64.txt"
  # Debian's texts name the common licences (LGPL-2.1, ...) by their place on a Debian system.
  local name
  for name in $(grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$folder"/*.txt | sort -u); do
    cp "$name" "$folder/$(basename "$name").txt"
  done
}

sdl2
jpeg
png
mpg123
lame
epoxy
googletest
licenses
echo "$prefix"
