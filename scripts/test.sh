#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the Windows
# cross-build with its tests under Wine; the browser build with its tests
# under node; a plain build with every test, the Windows program's
# end-to-end tests under Wine, the browser game's in chromium and
# firefox-esr and the Debian package's among them; a build under
# AddressSanitizer + UndefinedBehaviorSanitizer with the tests of the Linux
# programs; and a minute of fuzzing of the high-score file loader. Warnings
# are errors in every build here; the benchmarks are built so that they keep
# compiling.
#
# A stage that mostly waits runs beside stages that compute, so that the
# cores the command is given stay busy: the Windows tests beside the browser
# build, the browser's tests under node and the sanitizer build beside the
# plain build, and the plain tests, the sanitizer tests and the fuzzer
# together. The fuzzer runs at a lower priority, on what the tests, which
# wait for their programs much of the time, leave of the cores. The plain
# tests need the Windows build and the browser build, whose programs,
# installer and site they run. A stage beside others writes into
# build-logs/<stage>.log, shown when it ends.
# Every build and every ctest takes as many jobs as the command has cores
# (nproc, now), but for the plain and the sanitizer tests, which take twice
# as many: an end-to-end test waits for its programs most of its time, and
# with one test a core the last minutes of the run left the cores idle.
set -euo pipefail
# Each stage beside others gets a process group of its own, so that the
# command can end it, and all it started, when it stops early.
set -m
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

jobs=$(nproc)
test_jobs=$((2 * jobs))
export CTEST_OUTPUT_ON_FAILURE=1
# The Wayland end-to-end tests fail here, rather than skip, when Weston does
# not start: setup.sh has installed it.
export LUMARO_REQUIRE_WAYLAND=1
# scripts/windows.sh, scripts/web.sh and scripts/fuzz.sh read it.
export LUMARO_WERROR=ON
logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"
start=$SECONDS

declare -A running
# Where the command stops early, the stages still running beside are ended,
# and what they wrote so far is shown.
stop_running() {
    local name
    for name in "${!running[@]}"; do
        kill -- "-${running[$name]}" 2>/dev/null || :
        wait "${running[$name]}" 2>/dev/null || :
        cat "$logs/$name.log"
        echo "== $name: ended early, as the command stopped" >&2
    done
}
trap stop_running EXIT

# beside NAME COMMAND...: starts a stage that runs beside the next ones.
beside() {
    local name=$1
    shift
    echo "== $name: started beside the next stages, into $logs/$name.log, at $((SECONDS - start)) s"
    "$@" </dev/null >"$logs/$name.log" 2>&1 &
    running[$name]=$!
}
# joined NAME...: waits for stages started beside, shows what they wrote and
# fails when one of them failed.
joined() {
    local name failed=0 status
    for name in "$@"; do
        status=0
        wait "${running[$name]}" || status=$?
        unset "running[$name]"
        cat "$logs/$name.log"
        if [ "$status" -eq 0 ]; then
            echo "== $name: passed, at $((SECONDS - start)) s"
        else
            echo "== $name: FAILED with status $status, at $((SECONDS - start)) s" >&2
            failed=1
        fi
    done
    return $failed
}
stage() { echo "== $*, at $((SECONDS - start)) s"; }

windows_tests() { ctest --test-dir build-windows -j "$jobs" --timeout 600; }
browser_tests() { ctest --test-dir build-web -j "$jobs" --timeout 600; }
sanitizer_build() {
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARO_SANITIZE=ON \
        -DLUMARO_TESTS=ON -DLUMARO_BENCH=OFF -DLUMARO_WERROR=ON >/dev/null
    cmake --build build-asan -j "$jobs"
}
sanitizer_tests() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
        ctest --test-dir build-asan -j "$test_jobs" --timeout 1200
}

stage "Windows build"
bash scripts/windows.sh --tests

beside windows-tests windows_tests
stage "browser build"
bash scripts/web.sh --tests

beside browser-tests browser_tests
beside sanitizer-build sanitizer_build
stage "plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMARO_TESTS=ON -DLUMARO_BENCH=ON -DLUMARO_WERROR=ON -DLUMARO_WINDOWS_BUILD="$PWD/build-windows" \
    -DLUMARO_WEB_BUILD="$PWD/build-web" >/dev/null
cmake --build build -j "$jobs"
joined sanitizer-build

beside sanitizer-tests sanitizer_tests
beside fuzz nice -n 10 bash scripts/fuzz.sh 60
stage "plain tests, with the Windows program's end-to-end tests under Wine and the browser tests"
failed=0
ctest --test-dir build -j "$test_jobs" --timeout 600 || failed=1
joined fuzz windows-tests browser-tests sanitizer-tests || failed=1
stage "all stages ended"
exit $failed
