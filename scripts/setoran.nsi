; The Windows installer, made by scripts/paket-windows.sh, which names VERSI, DIST (the installed tree), IKON and
; KELUAR (the installer's file).
; A 64-bit installer, like the program it installs: it runs where the program runs (Wine's wine64 too).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define NAMA "Pranala SSP"
!define KUNCI_HAPUS "Software\Microsoft\Windows\CurrentVersion\Uninstall\setoran"
!define JENIS "setoran.dssp"

Name "${NAMA}"
OutFile "${KELUAR}"
InstallDir "$PROGRAMFILES64\${NAMA}"
InstallDirRegKey HKLM "${KUNCI_HAPUS}" "InstallLocation"
RequestExecutionLevel admin
!define MUI_ICON "${IKON}"
!define MUI_UNICON "${IKON}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Indonesian"

Section
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${DIST}/*"
    File "/oname=setoran.ico" "${IKON}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The menu entry works in "Setoran" in the user's Documents folder, as the Linux menu entry does.
    CreateShortcut "$SMPROGRAMS\${NAMA}.lnk" "$INSTDIR\bin\setoran.exe" "--folder-pengguna" "$INSTDIR\setoran.ico"

    ; A data file opened from the desktop opens in the program, which then works in the user's folder too.
    WriteRegStr HKLM "Software\Classes\.dssp" "" "${JENIS}"
    WriteRegStr HKLM "Software\Classes\${JENIS}" "" "Data SSP"
    WriteRegStr HKLM "Software\Classes\${JENIS}\DefaultIcon" "" "$INSTDIR\setoran.ico"
    WriteRegStr HKLM "Software\Classes\${JENIS}\shell\open\command" "" '"$INSTDIR\bin\setoran.exe" --folder-pengguna "%1"'

    WriteRegStr HKLM "${KUNCI_HAPUS}" "DisplayName" "${NAMA}"
    WriteRegStr HKLM "${KUNCI_HAPUS}" "DisplayVersion" "${VERSI}"
    WriteRegStr HKLM "${KUNCI_HAPUS}" "Publisher" "Tim Pranala SSP"
    WriteRegStr HKLM "${KUNCI_HAPUS}" "DisplayIcon" "$INSTDIR\setoran.ico"
    WriteRegStr HKLM "${KUNCI_HAPUS}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KUNCI_HAPUS}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KUNCI_HAPUS}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${KUNCI_HAPUS}" "NoModify" 1
    WriteRegDWORD HKLM "${KUNCI_HAPUS}" "NoRepair" 1
SectionEnd

; The user's data in Documents\Setoran stays.
Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${NAMA}.lnk"
    DeleteRegKey HKLM "Software\Classes\${JENIS}"
    ReadRegStr $0 HKLM "Software\Classes\.dssp" ""
    StrCmp $0 "${JENIS}" 0 +2
        DeleteRegKey HKLM "Software\Classes\.dssp"
    DeleteRegKey HKLM "${KUNCI_HAPUS}"
    RMDir /r "$INSTDIR\bin"
    RMDir /r "$INSTDIR\share"
    Delete "$INSTDIR\setoran.ico"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
