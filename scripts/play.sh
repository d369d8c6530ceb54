#!/usr/bin/env bash
# Installs what building and running the game needs, builds Lumaro and starts
# it from the repository root, so that readme.txt is found and highscor.dat is
# kept here. No test tool is needed: the build has no tests unless asked.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target lumaro
exec build/ui/lumaro
