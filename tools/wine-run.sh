#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, for the tests and tools that run the
# programs from this machine's shell.
#   tools/wine-run.sh PROGRAM.exe [ARGUMENT...]
#   tools/wine-run.sh       only makes the Wine prefix, before tests run programs in parallel
# Arguments that are absolute paths of this machine are handed over as paths on Wine's Z: drive,
# which is the machine's root. The Wine prefix is KELVARA_WINEPREFIX (default: build-win/wine),
# made on first use. Wine needs an X display for windows and OpenGL: run this inside xvfb-run -a
# when there is none. The exit code is the program's.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${KELVARA_WINEPREFIX:-$root/build-win/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No sound card here: keep Wine's ALSA driver from probing; no .NET or browser engine prompts.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winealsa.drv=d;mscoree=d;mshtml=d}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || { echo "wine-run.sh: wineboot -i failed ($?) in $WINEPREFIX" >&2; exit 1; }
  wineserver -w
fi
# The tests' display has no window manager, and Wine waits two seconds for one each time a window
# left to it closes: the test program's dialogs are placed by Wine itself.
if ! grep -q 'AppDefaults\\\\app_tests.exe\\\\X11 Driver' "$WINEPREFIX/user.reg"; then
  wine reg add 'HKCU\Software\Wine\AppDefaults\app_tests.exe\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
    { echo "wine-run.sh: wine reg add failed ($?) in $WINEPREFIX" >&2; exit 1; }
  # Until the server that wrote it has gone: the test stage then starts its own, persistent one.
  wineserver -w
fi
[ $# -gt 0 ] || exit 0
program=$1
shift
arguments=()
for argument in "$@"; do
  case "$argument" in
    /*) arguments+=("Z:${argument//\//\\}") ;;
    *) arguments+=("$argument") ;;
  esac
done
status=0
wine "$program" "${arguments[@]}" || status=$?
exit "$status"
