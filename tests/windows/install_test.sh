#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own: a silent install (/S) into the user's
# programs folder with its Start-menu entries and uninstall key, kelvara-capture run from the
# installed folder, and a silent uninstall that leaves nothing of the show behind.
#   install_test.sh INSTALLER       (inside an X display: xvfb-run -a)
set -euo pipefail

installer=${1:?usage: install_test.sh INSTALLER}
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "install test: $*" >&2; exit 1; }
# Runs a Windows program and waits until every process of the prefix has ended (an NSIS
# uninstaller runs on from a copy of itself).
run() { wine "$@"; wineserver -w; }
# Everything under the prefix's drive that names the show, and the registry's uninstall key.
leftovers() {
  (cd "$WINEPREFIX/drive_c" && find . -iname '*kelvara*')
  grep -i 'Uninstall\\\\Kelvara' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" || true
}

mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w
[ -z "$(leftovers)" ] || fail "a fresh prefix already holds the show"

run "$installer" /S
folder=$(find "$WINEPREFIX/drive_c/users" -maxdepth 5 -type d -path '*/AppData/Local/Programs/Kelvara')
[ -n "$folder" ] || fail "nothing installed in the user's programs folder"
for item in kelvara.exe kelvara-capture.exe kelvara-lwinfo.exe Uninstall.exe SDL2.dll libmpg123-0.dll \
  tsv_kel.mp3 tsv_kel.nfo data/font.jpg; do
  [ -s "$folder/$item" ] || fail "$item is not installed"
done
menu=$(find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Kelvara/Kelvara.lnk')
[ -n "$menu" ] || fail "no Start-menu entry"
grep -qi 'Uninstall\\\\Kelvara' "$WINEPREFIX/user.reg" || fail "no uninstall key"

(cd "$folder" && run ./kelvara-capture.exe --at 1 --out "Z:${work//\//\\}\\frames")
[ -s "$work/frames/frame-000060.png" ] || fail "the installed capture wrote no frame"

run "$folder/Uninstall.exe" /S
remaining=$(leftovers)
[ -z "$remaining" ] || fail "the uninstaller left: $remaining"
echo "installed, captured and uninstalled"
