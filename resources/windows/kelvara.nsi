; The Windows installer: the show folder into the programs folder of the user or of the machine,
; a Start-menu entry and an uninstaller that removes exactly what was installed. Built by
; tools/windows-package.sh, which defines VERSION and OUTFILE and writes the lists of files it
; includes (install-files.nsh and uninstall-files.nsh).
; A 64-bit installer for 64-bit programs (and for a Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvara"

; For the user alone (the default, no administrator needed) or for every user of the machine:
; chosen on the first page, or on the command line with /CurrentUser or /AllUsers. The uninstaller
; finds which one from the uninstall key, under HKCU or HKLM.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Kelvara"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh

Name "Kelvara"
OutFile "${OUTFILE}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Kelvara"
VIAddVersionKey "FileDescription" "Kelvara installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The authors of Kelvara"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Kelvara"
  !include "install-files.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Kelvara"
  CreateShortcut "$SMPROGRAMS\Kelvara\Kelvara.lnk" "$INSTDIR\kelvara.exe"
  CreateShortcut "$SMPROGRAMS\Kelvara\Uninstall Kelvara.lnk" "$INSTDIR\Uninstall.exe"
  WriteRegStr SHCTX "${KEY}" "DisplayName" "Kelvara"
  WriteRegStr SHCTX "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "uninstall-files.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kelvara\Kelvara.lnk"
  Delete "$SMPROGRAMS\Kelvara\Uninstall Kelvara.lnk"
  RMDir "$SMPROGRAMS\Kelvara"
  DeleteRegKey SHCTX "${KEY}"
SectionEnd
