#!/usr/bin/env bash
# Fuzzes the high-score file loader and saver.
#   bash scripts/fuzz.sh [seconds]      (default 60)
# LUMARO_WERROR=ON in the environment makes warnings errors, as the test
# command does.
# Builds with clang in build-fuzz/. New inputs collect in build-fuzz/corpus;
# the seeds in fuzz/corpus are only read. A finding is written to
# build-fuzz/findings/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DLUMARO_FUZZ=ON -DLUMARO_TESTS=OFF -DLUMARO_BENCH=OFF \
    -DLUMARO_WERROR="${LUMARO_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz --target fuzz_highscores

mkdir -p build-fuzz/corpus build-fuzz/findings
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-fuzz/fuzz/fuzz_highscores -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$PWD/build-fuzz/findings/" "$PWD/build-fuzz/corpus" "$PWD/fuzz/corpus"
