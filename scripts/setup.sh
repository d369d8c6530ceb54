#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Lumaro need.
# Silent when everything is already there.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config dpkg-dev
    qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
    # tests, benchmarks, fuzzing
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    # end-to-end tests in a real X server
    xvfb xauth xdotool imagemagick x11-utils
    openbox wmctrl
    # desktop files
    desktop-file-utils appstream
    # the Debian package: cpack looks for libraries with file (and dpkg-shlibdeps)
    file
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
