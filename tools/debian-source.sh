#!/usr/bin/env bash
# Unpacks a Debian source package into a directory, for the builds that compile a library
# themselves (the instrumented fuzz build, the web build, the Windows build).
#   tools/debian-source.sh PACKAGE DIR    prints the unpacked source tree's path
# The source entry is made from this machine's own apt sources (the same URIs, suites and
# components, as Types: deb-src), so it asks only the mirrors the machine already uses.
# Safe to run again: an unpacked tree in DIR is reused.
set -euo pipefail

package=${1:?usage: tools/debian-source.sh PACKAGE DIR}
dir=${2:?usage: tools/debian-source.sh PACKAGE DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

unpacked() { find "$dir" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | sort | tail -n 1; }

existing=$(unpacked)
if [ -n "$existing" ]; then
  echo "$existing"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
list=/etc/apt/sources.list.d/kelvara-deb-src.sources

# Every deb822 stanza of Types: deb becomes one of Types: deb-src; one-line "deb" entries too.
make_source_entries() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && [ "$file" != "$list" ] || continue
    case "$file" in
      *.sources) awk 'BEGIN { RS = ""; ORS = "\n\n" }
                      /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
                        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file" ;;
      *) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" ;;
    esac
  done
}

if [ ! -f "$list" ] && ! grep -rqs '^[[:space:]]*\(Types:.*deb-src\|deb-src[[:space:]]\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  entries=$(make_source_entries)
  [ -n "$entries" ] || { echo "debian-source: no apt sources to derive a deb-src entry from" >&2; exit 1; }
  case "$entries" in
    Types:*) printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null ;;
    *) list=${list%.sources}.list; printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null ;;
  esac
  $sudo apt-get update -q >&2
fi

command -v dpkg-source >/dev/null || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends dpkg-dev >&2
# This archive lacks a few files some packages list: an upstream signature (.asc) or the Debian
# changes (.debian.tar.xz). apt still fetches, and checks against the signed index, every file it
# finds; what it fetched is then unpacked without the missing signature, or, without the Debian
# changes, as the upstream tarball alone.
unpack_fetched() {
  local dsc version orig
  dsc=$(find "$dir" -maxdepth 1 -name "${package}_*.dsc" | sort | tail -n 1)
  [ -n "$dsc" ] || return 1
  version=$(sed -n 's/^Version: *\([0-9]*:\)\?\([^-]*\).*/\2/p' "$dsc" | head -n 1)
  if (cd "$dir" && dpkg-source --no-check -x "$(basename "$dsc")" >&2); then
    return 0
  fi
  orig=$(find "$dir" -maxdepth 1 -name "${package}_${version}.orig.tar.*" ! -name '*.asc' | head -n 1)
  [ -n "$orig" ] || return 1
  rm -rf "${dir:?}/$package-$version"
  mkdir -p "$dir/$package-$version"
  tar -xf "$orig" -C "$dir/$package-$version" --strip-components=1
}

# apt checks every downloaded file against the signed index before unpacking it.
(cd "$dir" && apt-get source -q "$package" >&2) || [ -n "$(unpacked)" ] || unpack_fetched || {
  echo "debian-source: could not fetch the source of $package" >&2
  exit 1
}
unpacked
