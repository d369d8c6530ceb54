#!/usr/bin/env bash
# The performance suite: Lumaro's start-up, memory, idle cost and response
# beside a plain Qt window with the same menu bar and picture, its first
# Game > New beside later ones, then the painting and rules benchmarks;
# prints one table of figures and goals.
#     bash bench/run.sh [runs]     (runs: start-ups of each program, 30)
# Builds into build-bench/ and runs the programs on a private Xvfb display.
# Not part of the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARO_TESTS=OFF -DLUMARO_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" \
    --target bench_lumaro bench_reference bench_first_new bench_response bench_paint bench_game >/dev/null
exec python3 bench/suite.py build-bench/bench "$@"
