#!/usr/bin/env bash
# Every DLL a packaged program or DLL imports is beside it in the folder or is one of the
# system's own (the DLLs Wine implements), and the C++ runtime is linked in: a Windows user's
# machine has no MinGW.
#   imports_test.sh FOLDER
set -euo pipefail

folder=${1:?usage: imports_test.sh FOLDER}
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
# Lower-case names, one a line.
beside=$(ls "$folder" | tr '[:upper:]' '[:lower:]')
# Wine also carries a zlib1.dll of its own, which Windows does not.
system=$(ls "$system_dlls" | tr '[:upper:]' '[:lower:]' | grep -vx 'zlib1.dll')
failed=0
for module in "$folder"/*.exe "$folder"/*.dll; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$module" | awk '/DLL Name:/ { print $3 }'); do
    case "${dll,,}" in
      libstdc++*|libgcc*) echo "$(basename "$module") needs $dll: the C++ runtime is not linked in"; failed=1 ;;
    esac
    if ! grep -qx "${dll,,}" <<<"$beside" && ! grep -qx "${dll,,}" <<<"$system"; then
      echo "$(basename "$module") needs $dll, which is neither beside it nor the system's"
      failed=1
    fi
  done
done
exit "$failed"
