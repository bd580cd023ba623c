#!/usr/bin/env bash
# Packages the Windows build's show folder for Windows users: a zip of the folder and an
# installer made with NSIS (resources/windows/kelvara.nsi).
#   tools/windows-package.sh SHOW_DIR OUT_DIR VERSION
# writes OUT_DIR/Kelvara/ (the folder as packaged), OUT_DIR/kelvara-VERSION-windows.zip and
# OUT_DIR/kelvara-VERSION-setup.exe. The folder holds the three programs, the DLLs beside them,
# data/, the music, the information text and licenses/; the data is copied, not linked.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
show=${1:?usage: tools/windows-package.sh SHOW_DIR OUT_DIR VERSION}
out=${2:?usage: tools/windows-package.sh SHOW_DIR OUT_DIR VERSION}
version=${3:?usage: tools/windows-package.sh SHOW_DIR OUT_DIR VERSION}
mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$out/Kelvara

rm -rf "$stage"
mkdir -p "$stage"
for program in kelvara kelvara-capture kelvara-lwinfo; do
  cp "$show/$program.exe" "$stage/"
done
cp "$show"/*.dll "$stage/"
cp -RL "$show/data" "$show/licenses" "$show/tsv_kel.mp3" "$show/tsv_kel.nfo" "$stage/"

zip_file=$out/kelvara-$version-windows.zip
rm -f "$zip_file"
(cd "$out" && zip -q -r -X "$zip_file" Kelvara)

# The installer's lists: every file and folder of the stage, so that the uninstaller removes
# what was installed and nothing else (a folder only once it is empty).
windows_path() { printf '%s' "${1//\//\\}"; }
{
  (cd "$stage" && find . -mindepth 1 -type d | sort) | while read -r folder; do
    echo "CreateDirectory \"\$INSTDIR\\$(windows_path "${folder#./}")\""
  done
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    local_dir=$(dirname "${file#./}")
    [ "$local_dir" = . ] && target='$INSTDIR' || target="\$INSTDIR\\$(windows_path "$local_dir")"
    echo "SetOutPath \"$target\""
    echo "File \"$(windows_path "$stage/${file#./}")\""
  done
  echo 'SetOutPath "$INSTDIR"'
} >"$out/install-files.nsh"
{
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    echo "Delete \"\$INSTDIR\\$(windows_path "${file#./}")\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r folder; do
    echo "RMDir \"\$INSTDIR\\$(windows_path "${folder#./}")\""
  done
} >"$out/uninstall-files.nsh"

installer=$out/kelvara-$version-setup.exe
makensis -V2 -NOCD -DVERSION="$version" -DOUTFILE="$installer" -X"!addincludedir $out" \
  "$root/resources/windows/kelvara.nsi" >&2
echo "$zip_file"
echo "$installer"
