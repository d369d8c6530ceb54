#!/usr/bin/env bash
# Installs what is missing, builds Lumaro and starts it from the repository
# root, so that readme.txt is found and highscor.dat is kept here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target lumaro
exec build/ui/lumaro
