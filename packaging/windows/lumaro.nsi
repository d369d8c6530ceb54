; The Windows installer, made by Debian's NSIS (makensis) from the build:
;     makensis -DVERSION=<x.y.z> -DGAME=<lumaro.exe> -DREADME=<readme.txt>
;              -DCOPYING=<COPYING.txt> -DICON=<lumaro.ico> -DOUTFILE=<setup.exe>
;              -DPUBLISHER=<name> -DCOPYRIGHT=<line> -DMUTEX=<name> lumaro.nsi
; One player's installation, without an administrator: the game goes under
; the player's own programs folder, the Start-menu shortcut starts it in
; %LOCALAPPDATA%\Lumaro, where it keeps highscor.dat and finds its help, and
; the uninstaller leaves the scores where they are. An update goes into the
; folder of the installation before it, which the uninstall entry names.
; A 64-bit installer for a 64-bit game, so that it runs wherever the game
; does, Wine without its 32-bit half included.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
; Installed files get the time of the installation, so the installer holds
; no times of the build machine's files.
SetDateSave off

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumaro"
!define PLAYER_DIR "$LOCALAPPDATA\Lumaro"

Name "Lumaro"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Lumaro"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Lumaro ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Lumaro"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Lumaro Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The licence asks nothing of a player who only plays: Next goes on.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Lumaro is free software under the GNU General Public License. You need not accept it to install or play the game; it tells what you may do when you pass the game on or change it."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${COPYING}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run Lumaro"
!define MUI_FINISHPAGE_RUN_FUNCTION RunTheGame
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running game holds a mutex of its name, from its start to the end of
; its last save. Its program cannot be replaced or removed while it runs,
; and its scores are being written as it ends: the player is asked to close
; it, and a silent run, which cannot ask, ends with 2 and changes nothing.
!macro WaitForTheGameFunction prefix
Function ${prefix}WaitForTheGame
    Push $0
    running:
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX}") p .r0'
        StrCmp $0 0 closed
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Lumaro is running. Close the game, then choose Retry." \
            /SD IDCANCEL IDRETRY running
        SetErrorLevel 2
        Quit
    closed:
    Pop $0
FunctionEnd
!macroend
!insertmacro WaitForTheGameFunction ""
!insertmacro WaitForTheGameFunction "un."

Function .onInit
    Call WaitForTheGame
FunctionEnd

Function un.onInit
    Call un.WaitForTheGame
FunctionEnd

; The shortcut's way: in the player's folder, which Exec takes from the
; output path.
Function RunTheGame
    SetOutPath "${PLAYER_DIR}"
    Exec '"$INSTDIR\lumaro.exe"'
FunctionEnd

; $R0 = 1 when the files $R1 and $R2 hold the same bytes, else 0; a file
; that cannot be read is the same as none.
!macro SameFileFunction prefix
Function ${prefix}SameFile
    Push $R3
    Push $R4
    Push $R5
    Push $R6
    StrCpy $R0 0
    ClearErrors
    FileOpen $R3 $R1 r
    IfErrors done
    FileOpen $R4 $R2 r
    IfErrors close_first
    next:
        ClearErrors
        FileReadByte $R3 $R5
        IfErrors first_ended
        FileReadByte $R4 $R6
        IfErrors close_both
        StrCmp $R5 $R6 next close_both
    first_ended:
        ClearErrors
        FileReadByte $R4 $R6
        IfErrors 0 close_both
        StrCpy $R0 1
    close_both:
        FileClose $R4
    close_first:
        FileClose $R3
    done:
    Pop $R6
    Pop $R5
    Pop $R4
    Pop $R3
FunctionEnd
!macroend
!insertmacro SameFileFunction ""
!insertmacro SameFileFunction "un."

Section
    ; The help in the player's folder is placed on the first installation
    ; and renewed by an update, but only while it is still the copy that
    ; the last installation placed, which is the one in the program folder
    ; until File below replaces it. A help the player changed is kept.
    StrCpy $R0 1
    IfFileExists "${PLAYER_DIR}\readme.txt" 0 +4
        StrCpy $R1 "${PLAYER_DIR}\readme.txt"
        StrCpy $R2 "$INSTDIR\readme.txt"
        Call SameFile
    StrCpy $R9 $R0

    SetOutPath "$INSTDIR"
    File "/oname=lumaro.exe" "${GAME}"
    File "/oname=readme.txt" "${README}"
    File "/oname=COPYING.txt" "${COPYING}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${PLAYER_DIR}"
    ; A copy goes to a temporary name first, so an interrupted installation
    ; never leaves half a help behind.
    StrCmp $R9 1 0 help_done
        Delete "${PLAYER_DIR}\.readme.txt.new"
        CopyFiles /SILENT "$INSTDIR\readme.txt" "${PLAYER_DIR}\.readme.txt.new"
        Delete "${PLAYER_DIR}\readme.txt"
        Rename "${PLAYER_DIR}\.readme.txt.new" "${PLAYER_DIR}\readme.txt"
    help_done:

    ; The shortcut's working folder is the output path when it is made.
    SetOutPath "${PLAYER_DIR}"
    CreateShortCut "$SMPROGRAMS\Lumaro.lnk" "$INSTDIR\lumaro.exe" "" "$INSTDIR\lumaro.exe" 0

    ; Settings › Apps shows the size of what was installed, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Lumaro"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lumaro.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; The shortcut and the uninstall entry are the installation's that the
    ; entry names: an older copy in another folder leaves them to it.
    ReadRegStr $R8 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ; The help goes while it is the copy that the installation placed; the
    ; player's folder stays with highscor.dat, and goes only when empty.
    StrCpy $R1 "${PLAYER_DIR}\readme.txt"
    StrCpy $R2 "$INSTDIR\readme.txt"
    Call un.SameFile
    StrCmp $R0 1 0 +2
        Delete "${PLAYER_DIR}\readme.txt"
    RMDir "${PLAYER_DIR}"

    StrCmp $R8 $INSTDIR 0 +2
        Delete "$SMPROGRAMS\Lumaro.lnk"
    Delete "$INSTDIR\lumaro.exe"
    Delete "$INSTDIR\readme.txt"
    Delete "$INSTDIR\COPYING.txt"
    ; This is a copy of the uninstaller, started by the one in the program
    ; folder, whose file cannot go until that one has ended: on a busy
    ; machine it may still be ending. It is given ten seconds.
    StrCpy $R0 100
    uninstaller_delete:
        ClearErrors
        Delete "$INSTDIR\uninstall.exe"
        IfErrors 0 uninstaller_deleted
        IntOp $R0 $R0 - 1
        IntCmp $R0 0 uninstaller_deleted
        Sleep 100
        Goto uninstaller_delete
    uninstaller_deleted:
    RMDir "$INSTDIR"
    StrCmp $R8 $INSTDIR 0 +2
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
