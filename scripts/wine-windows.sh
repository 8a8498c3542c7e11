# shellcheck shell=bash
# Sourced by the Windows scripts: a Wine prefix of their own with the fonts the sheet uses, on a virtual display with
# a window manager. wine_siapkan PREFIX [DPI] starts them; they stop when the script ends.

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

# A Linux path as Windows names it through Wine's Z: drive.
winepath_w() {
    local p
    p=$(realpath -m "$1")
    printf 'Z:%s\n' "${p//\//\\}"
}

wine_berhenti() {
    "$wineserver" -k 2>/dev/null || true
    [ -z "${wm_pid:-}" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
}

wine_siapkan() {
    local dpi=${2:-96}
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

    # A display number of its own, the first free one.
    local nomor
    exec {fd}< <(Xvfb -displayfd 1 -screen 0 2560x1440x24 -nolisten tcp 2>/dev/null & echo "pid $!")
    read -r _ xvfb_pid <&"$fd"
    read -r nomor <&"$fd"
    export DISPLAY=":$nomor"
    trap wine_berhenti EXIT
    # Wine waits up to two seconds on each window shown or hidden for a window manager to take it: without one, a
    # window test takes seconds.
    openbox >/dev/null 2>&1 &
    wm_pid=$!

    # One Wine server stays up for all the programs (one that is about to end can hang a program that starts), and
    # Wine's own services start once here, away from the programs' output, which they would hold open.
    mkdir -p "$WINEPREFIX"
    "$wineserver" -p >/dev/null 2>&1
    "$wine" wineboot --init >/dev/null 2>&1

    # The sheet's "Times New Roman" as an installation gives Windows its fonts: the files in the fonts folder, their
    # names in the registry. Liberation Serif has its widths and stands in for it by the font substitutes, as
    # Liberation Sans and Mono for Arial and Courier New.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" reg="$WINEPREFIX/fonts.reg" f nama
    mkdir -p "$fonts"
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n'
        for f in /usr/share/fonts/truetype/liberation/Liberation{Serif,Sans,Mono}-*.ttf; do
            cp -f "$f" "$fonts/"
            nama=$(basename "$f" .ttf)
            nama=${nama/-Regular/}
            nama=${nama/-/ }
            nama=${nama/Liberation/Liberation }
            printf '"%s (TrueType)"="%s"\r\n' "$nama" "$(basename "$f")"
        done
        printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
        printf '"Times New Roman"="Liberation Serif"\r\n"Arial"="Liberation Sans"\r\n"Courier New"="Liberation Mono"\r\n'
        # Windows' interface fonts, which Wine lacks, as a sans-serif of about their widths.
        printf '"Segoe UI"="Liberation Sans"\r\n"Tahoma"="Liberation Sans"\r\n"MS Shell Dlg"="Liberation Sans"\r\n'
        printf '"MS Shell Dlg 2"="Liberation Sans"\r\n'
        # The screen's scale, as the display settings set it: 96 is 100%, 144 is 150%.
        printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n' "$dpi"
    } >"$reg"
    "$wine" regedit /S "$(winepath_w "$reg")" >/dev/null 2>&1
}
