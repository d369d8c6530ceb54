#!/usr/bin/env bash
# Installs the Debian packages that Lumaro needs. Silent when everything is
# already there.
#   bash scripts/setup.sh play     building and running the game
#   bash scripts/setup.sh windows  cross-building the game for Windows
#   bash scripts/setup.sh web      building the game for the browser
#   bash scripts/setup.sh [test]   both, and everything the tests, the
#                                  benchmarks, the fuzzer and the Debian
#                                  package need; the package's build
#                                  dependencies come from debian/control
set -euo pipefail
cd "$(dirname "$0")/.."
set_name=${1:-test}

play=(
    cmake ninja-build g++
    qt6-base-dev qt6-qpa-plugins
    # Help hands readme.txt to the desktop's viewer through xdg-open
    xdg-utils
)
windows=(
    cmake ninja-build
    # mingw-w64 with POSIX threads; the toolchain file is cmake/mingw-w64-x86_64.cmake
    g++-mingw-w64-x86-64-posix
    # the downloads: the zip, and the installer made with NSIS
    zip nsis
)
web=(
    cmake ninja-build
    # Debian's Emscripten, and the JavaScript parser its emcc runs in node
    emscripten node-acorn
)
test=(
    "${play[@]}"
    "${windows[@]}"
    "${web[@]}"
    # the browser tests: Debian's browsers, driven by puppeteer-core (npm,
    # tests/web/package-lock.json)
    chromium firefox-esr
    # the Windows tests run under Wine (wine holds the wine and wineboot
    # commands, wine64 the 64-bit loader)
    wine wine64
    pkg-config
    # tests, benchmarks, fuzzing
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    # end-to-end tests in a real X server, with and without a small window
    # manager, and in a headless Wayland compositor with its screenshot client
    xvfb xauth xdotool imagemagick x11-utils
    openbox wmctrl
    # the high-score file on vfat, mounted through FUSE
    fusefat dosfstools
    weston qt6-wayland
    # desktop files
    desktop-file-utils appstream
    # the save's tests on a clock set three days ahead
    faketime
    # the Debian package, built by dpkg-buildpackage from a copy of the
    # files git knows; lintian, hardening-check and the manual page checker
    # judge what it made, diffoscope shows where two builds differ
    git build-essential dpkg-dev lintian devscripts mandoc man-db diffoscope-minimal
    # cutting the game's face again from Debian's (the target face)
    fonts-dejavu-core fonttools
)

case $set_name in
    play) packages=("${play[@]}") ;;
    windows) packages=("${windows[@]}") ;;
    web) packages=("${web[@]}") ;;
    test) packages=("${test[@]}") ;;
    *) echo "usage: bash scripts/setup.sh [play|windows|web|test]" >&2; exit 2 ;;
esac
# Node and npm come from Debian where the machine has none of its own.
if [ "$set_name" = web ] || [ "$set_name" = test ]; then
    command -v node >/dev/null || packages+=(nodejs)
    [ "$set_name" = web ] || command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
# The Build-Depends of debian/control, for the tests that build the package.
build_deps=false
if [ "$set_name" = test ] && ! { command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps 2>/dev/null; }; then
    build_deps=true
fi
# The browser tests' npm packages, as the lock file pins them, in
# tests/web/node_modules; again only when the lock file has changed.
install_npm() {
    [ "$set_name" = test ] || return 0
    local lock=tests/web/package-lock.json stamp=tests/web/node_modules/.lumaro-lock
    cmp -s "$lock" "$stamp" 2>/dev/null && return 0
    echo "setup: installing the npm packages of $lock"
    (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null)
    cp "$lock" "$stamp"
}
if [ ${#missing[@]} -eq 0 ] && [ $build_deps = false ]; then
    install_npm
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
echo "setup: installing ${missing[*]}${missing[*]:+ }$([ $build_deps = false ] || echo "the build dependencies of debian/control")"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ $build_deps = true ]; then
    "${as_root[@]}" apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null
fi
install_npm
