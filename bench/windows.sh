#!/usr/bin/env bash
# The Windows column of the performance suite: the game's Windows program
# beside a bare Win32 window with the same menu bar and picture, under Wine on
# a private Xvfb display; prints one table of figures and goals.
#     bash bench/windows.sh [runs]     (runs: start-ups of each program, 30)
# Cross-builds into build-windows-bench/, whose Wine prefix it uses. Not part
# of the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build-windows-bench -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARO_TESTS=OFF -DLUMARO_BENCH=ON >/dev/null
cmake --build build-windows-bench -j "$(nproc)" >/dev/null
exec python3 bench/windows.py build-windows-bench "$@"
