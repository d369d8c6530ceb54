#!/usr/bin/env bash
# Builds and runs lumaro_screens: the title, a game in play with a stone
# selected, a finished game with its caption and the high-score screen, each
# as <name>.png and enlarged as <name>-3x.png, in the given directory
# (build/screens if none). Paints off screen: no display is needed.
#     bash scripts/screens.sh docs    the README's pictures, painted again
# (a test of ui_tests checks that docs/ holds what the tool paints now).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screens}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target lumaro_screens
build/tools/lumaro_screens "$out"
ls "$out"/*.png
