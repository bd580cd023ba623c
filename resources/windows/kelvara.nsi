; The Windows installer: the show folder into the user's programs folder, a Start-menu entry and an
; uninstaller that removes exactly what was installed. Built by tools/windows-package.sh, which
; defines VERSION and OUTFILE and writes the lists of files it includes (install-files.nsh and
; uninstall-files.nsh).
; A 64-bit installer for 64-bit programs (and for a Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvara"

Name "Kelvara"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kelvara"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Kelvara"
VIAddVersionKey "FileDescription" "Kelvara installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The authors of Kelvara"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Kelvara"
  !include "install-files.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Kelvara"
  CreateShortcut "$SMPROGRAMS\Kelvara\Kelvara.lnk" "$INSTDIR\kelvara.exe"
  CreateShortcut "$SMPROGRAMS\Kelvara\Uninstall Kelvara.lnk" "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${KEY}" "DisplayName" "Kelvara"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "uninstall-files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kelvara\Kelvara.lnk"
  Delete "$SMPROGRAMS\Kelvara\Uninstall Kelvara.lnk"
  RMDir "$SMPROGRAMS\Kelvara"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
