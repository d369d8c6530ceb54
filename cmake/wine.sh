#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix:
#     cmake/wine.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#     cmake/wine.sh PREFIX                 only makes the prefix
#     cmake/wine.sh PREFIX --serve         keeps one server running for a run
#     cmake/wine.sh PREFIX --end           ends it and every program in PREFIX
#     LUMARO_WINE_DISPLAY=:N cmake/wine.sh PREFIX PROGRAM.exe   with a display
# The first run makes the prefix, under a lock since ctest starts many
# programs at once. Nothing asks a question: Mono and Gecko are switched off,
# so Wine never offers to install them, and no stdin or display is needed.
# Wine's menu builder is switched off too: it would write desktop menu
# entries and folders into the home directory. The exit code is the program's.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A program gets a display only when it is named: LUMARO_WINE_DISPLAY=:N,
# a private Xvfb that the test started. Console programs get none, so that
# nothing here can open a window on a developer's screen.
unset DISPLAY WAYLAND_DISPLAY
if [ -n "${LUMARO_WINE_DISPLAY:-}" ]; then
    export DISPLAY=$LUMARO_WINE_DISPLAY
fi

# Debian's 64-bit loader and server themselves. Its wine command takes the
# 32-bit loader where wine32 is installed as well, which cannot use a 64-bit
# prefix; its wineserver command adds -p0, which ends the server the moment
# its last program exits, so that a program starting in that moment fails
# ("recvmsg: Connection reset by peer"), and ctest starts one program right
# after another. WINESERVER is the server that Wine starts by itself.
wine64=/usr/lib/wine/wine64
export WINELOADER=$wine64 WINESERVER=/usr/lib/wine/wineserver64

# Debian's Wine has no preloader, which elsewhere keeps the low addresses
# that Windows programs expect free before Linux places anything there. With
# the addresses randomised, the loader's heap lands on the page that Wine
# keeps for the system's shared data in a few starts in ten thousand (the
# heap may begin anywhere in a gigabyte above the loader), and the program
# ends at once with status 1 ("failed to map the shared user data", not
# shown under WINEDEBUG=-all). Unrandomised, the heap begins right after
# the loader, far below that page; every program that Wine starts from this
# one inherits the setting.
run=(setarch -R "$wine64")

# A prefix is usable once wineboot has finished; one cut short by a kill lacks
# the mark and is made again. Making one takes seconds, minutes on a busy
# machine: ten of them at most, and a caller waits for another's as long.
ready=$prefix/lumaro-ready
prefix_limit=600
if [ ! -e "$ready" ]; then
    mkdir -p "$(dirname "$prefix")"
    exec 9>"$prefix.lock"
    if ! flock -w "$prefix_limit" 9; then
        echo "wine.sh: another program has been making $prefix for $prefix_limit s" >&2
        exit 1
    fi
    if [ ! -e "$ready" ]; then
        # A server still running in a prefix would write into it as it goes.
        "$WINESERVER" -k 2>/dev/null || true
        rm -rf "$prefix"
        if ! log=$(timeout "$prefix_limit" "${run[@]}" wineboot.exe --init </dev/null 2>&1); then
            printf 'wine.sh: wineboot could not make %s within %s s:\n%s\n' "$prefix" "$prefix_limit" "$log" >&2
            exit 1
        fi
        touch "$ready"
    fi
    exec 9>&-
fi
[ $# -gt 0 ] || exit 0

# A server that ends after its last program stops listening first, and a
# program whose connection was waiting to be taken in that moment fails at
# once ("recvmsg: Connection reset by peer"). A run of the tests keeps one
# server, which waits for programs until the run ends it, and the prefix's
# services with it. The services are started here, by wineboot: the first
# program would start them otherwise, and they would hold its output open,
# so that its caller waited for them to end. The server detaches likewise.
case $1 in
    --serve)
        "$WINESERVER" -k 2>/dev/null || true
        "$WINESERVER" -p </dev/null >/dev/null 2>&1
        exec "${run[@]}" wineboot.exe </dev/null >/dev/null 2>&1 ;;
    --end)
        "$WINESERVER" -k 2>/dev/null || true
        exit 0 ;;
esac

# Elsewhere a server that waits ten seconds for the next program is started
# first; where one runs already, this does nothing.
"$WINESERVER" -p10 2>/dev/null || true
exec "${run[@]}" "$@"
