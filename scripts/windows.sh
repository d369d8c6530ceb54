#!/usr/bin/env bash
# Cross-builds Lumaro for 64-bit Windows on Debian 12, in build-windows/,
# with mingw-w64 through cmake/mingw-w64-x86_64.cmake. Installs what is
# missing first.
#   bash scripts/windows.sh           what Windows gets: build-windows/ui/lumaro.exe,
#                                     and the downloads in build-windows/:
#                                     lumaro-<version>-windows-x64.zip and
#                                     lumaro-<version>-setup.exe
#   bash scripts/windows.sh --tests   that and the tests, which run under Wine:
#                                     ctest --test-dir build-windows
# LUMARO_WERROR=ON in the environment makes warnings errors, as the test
# command does.
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
    "") tests=OFF; bash scripts/setup.sh windows ;;
    --tests) tests=ON; bash scripts/setup.sh test ;;
    *) echo "usage: bash scripts/windows.sh [--tests]" >&2; exit 2 ;;
esac

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARO_TESTS="$tests" \
    -DLUMARO_WERROR="${LUMARO_WERROR:-OFF}" >/dev/null
cmake --build build-windows -j "$(nproc)"
