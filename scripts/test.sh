#!/usr/bin/env bash
# Installs what is missing, then cross-builds for Windows and runs that
# build's tests under Wine; builds for the browser and runs that build's
# tests under node; builds and runs every test twice, once in a plain
# build, with the Windows program's end-to-end tests under Wine and the
# browser game's tests in chromium and firefox-esr, and once
# under AddressSanitizer + UndefinedBehaviorSanitizer (which has nothing of
# the Windows program to check); and fuzzes the high-score file loader for a
# bounded time. Warnings are errors in every build here; the benchmarks are
# built so that they keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
# The Wayland end-to-end tests fail here, rather than skip, when Weston does
# not start: setup.sh has installed it.
export LUMARO_REQUIRE_WAYLAND=1

# The Windows build comes first: the plain build's end-to-end tests run its
# program and its installer under Wine.
echo "== Windows build, its tests under Wine"
LUMARO_WERROR=ON bash scripts/windows.sh --tests
ctest --test-dir build-windows -j "$jobs" --timeout 600

# The browser build before the plain build too: the plain build's browser
# tests play its site in chromium and firefox-esr.
echo "== browser build, its tests under node"
LUMARO_WERROR=ON bash scripts/web.sh --tests
ctest --test-dir build-web -j "$jobs" --timeout 600

echo "== plain build, with the Windows program's end-to-end tests under Wine and the browser tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMARO_TESTS=ON -DLUMARO_BENCH=ON -DLUMARO_WERROR=ON -DLUMARO_WINDOWS_BUILD="$PWD/build-windows" \
    -DLUMARO_WEB_BUILD="$PWD/build-web" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --timeout 600

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARO_SANITIZE=ON \
    -DLUMARO_TESTS=ON -DLUMARO_BENCH=OFF -DLUMARO_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan -j "$jobs" --timeout 1200

echo "== fuzzing the high-score file for 60 s"
LUMARO_WERROR=ON bash scripts/fuzz.sh 60
