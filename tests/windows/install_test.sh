#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own, once for the user and once for the
# machine: a silent install (/S) into that programs folder with its Start-menu entries and
# uninstall key, kelvara-capture run from the installed folder, and a silent uninstall that
# leaves nothing of the show behind.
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

# install_and_remove MODE SWITCH FOLDER MENU HIVE: installs silently with the switch (may be empty),
# finds the programs in FOLDER and the Start-menu entry in MENU (paths under drive_c, with
# wildcards), the uninstall key in HIVE (user.reg or system.reg) and in no other, runs the capture
# from the folder, and uninstalls silently.
install_and_remove() {
  local mode=$1 switch=$2 folder_pattern=$3 menu_pattern=$4 hive=$5 folder menu remaining
  run "$installer" /S $switch
  folder=$(find "$WINEPREFIX/drive_c" -maxdepth 6 -type d -ipath "$WINEPREFIX/drive_c/$folder_pattern")
  [ -n "$folder" ] || fail "$mode: nothing installed in $folder_pattern"
  for item in kelvara.exe kelvara-capture.exe kelvara-lwinfo.exe Uninstall.exe SDL2.dll libmpg123-0.dll \
    tsv_kel.mp3 tsv_kel.nfo data/font.jpg licenses/kelvara.txt licenses/libsdl2.txt licenses/mpg123.txt \
    licenses/LGPL-2.1.txt; do
    [ -s "$folder/$item" ] || fail "$mode: $item is not installed"
  done
  menu=$(find "$WINEPREFIX/drive_c" -ipath "$WINEPREFIX/drive_c/$menu_pattern/Kelvara/Kelvara.lnk")
  [ -n "$menu" ] || fail "$mode: no Start-menu entry in $menu_pattern"
  for file in user.reg system.reg; do
    if grep -qi 'Uninstall\\\\Kelvara' "$WINEPREFIX/$file"; then
      [ "$file" = "$hive" ] || fail "$mode: an uninstall key in $file"
    else
      [ "$file" != "$hive" ] || fail "$mode: no uninstall key in $hive"
    fi
  done

  rm -rf "$work/frames"
  (cd "$folder" && run ./kelvara-capture.exe --at 1 --out "Z:${work//\//\\}\\frames")
  [ -s "$work/frames/frame-000060.png" ] || fail "$mode: the installed capture wrote no frame"

  run "$folder/Uninstall.exe" /S
  remaining=$(leftovers)
  [ -z "$remaining" ] || fail "$mode: the uninstaller left: $remaining"
}

# For the user (the default), then for every user of the machine.
install_and_remove "for the user" "" 'users/*/AppData/Local/Programs/Kelvara' 'users/*/Start Menu/Programs' user.reg
install_and_remove "for the machine" /AllUsers 'Program Files/Kelvara' \
  'ProgramData/Microsoft/Windows/Start Menu/Programs' system.reg
echo "installed, captured and uninstalled, for the user and for the machine"
