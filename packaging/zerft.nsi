; The Windows installer of Zerft, which scripts/package-windows builds with Debian's NSIS:
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DICON=zerft.ico -DOUTFILE=setup.exe packaging/zerft.nsi
; STAGE holds zerft.exe, zerft-convert.exe and README.txt. It installs them for all users in
; Program Files\Zerft, adds Zerft to the Start menu and to "Open with" of .map files (without
; making it the program that opens them), and an uninstaller that takes all of it away again.
; A 64-bit installer, for the 64-bit programs it installs (and for wine64, which runs no other).
Target amd64-unicode
SetCompressor /SOLID lzma
!include MUI2.nsh
!include x64.nsh

Name "Zerft ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zerft"
RequestExecutionLevel admin
ManifestDPIAware true
BrandingText "Zerft ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Zerft"
VIAddVersionKey /LANG=0 "FileDescription" "Zerft ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zerft"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\zerft.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Zerft needs 64-bit Windows."
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Zerft"
  SetOutPath "$INSTDIR"
  File "${STAGE}/zerft.exe"
  File "${STAGE}/zerft-convert.exe"
  File "${STAGE}/README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Zerft.lnk" "$INSTDIR\zerft.exe"

  ; "Open with" for .map files: Zerft is offered, the program that opens them stays as it was.
  WriteRegStr HKLM "Software\Classes\Zerft.map" "" "MTA map"
  WriteRegStr HKLM "Software\Classes\Zerft.map\DefaultIcon" "" "$INSTDIR\zerft.exe,0"
  WriteRegStr HKLM "Software\Classes\Zerft.map\shell\open\command" "" '"$INSTDIR\zerft.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.map\OpenWithProgids" "Zerft.map" ""
  WriteRegStr HKLM "Software\Classes\Applications\zerft.exe" "FriendlyAppName" "Zerft"
  WriteRegStr HKLM "Software\Classes\Applications\zerft.exe\SupportedTypes" ".map" ""
  WriteRegStr HKLM "Software\Classes\Applications\zerft.exe\shell\open\command" "" '"$INSTDIR\zerft.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zerft"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Zerft"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zerft.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\zerft.exe"
  Delete "$INSTDIR\zerft-convert.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Zerft.lnk"
  DeleteRegValue HKLM "Software\Classes\.map\OpenWithProgids" "Zerft.map"
  DeleteRegKey /ifempty HKLM "Software\Classes\.map\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\.map"
  DeleteRegKey HKLM "Software\Classes\Zerft.map"
  DeleteRegKey HKLM "Software\Classes\Applications\zerft.exe"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
