#!/usr/bin/env bash
# Builds Lumaro for the browser on Debian 12, in build-web/, with Debian's
# Emscripten through cmake/emscripten.cmake. Installs what is missing first.
#   bash scripts/web.sh           the site, build-web/site/: static files that
#                                 any web server can host
#   bash scripts/web.sh --serve   that, then serves it on http://127.0.0.1:8000/
#                                 for a player to open, until Ctrl+C
#   bash scripts/web.sh --tests   the site and the tests that run under node:
#                                 ctest --test-dir build-web (the browser tests
#                                 are the plain build's, see README.md)
# LUMARO_WERROR=ON in the environment makes warnings errors, as the test
# command does.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
serve=false
case ${1:-} in
    "") bash scripts/setup.sh web ;;
    --serve) serve=true; bash scripts/setup.sh web ;;
    --tests) tests=ON; bash scripts/setup.sh test ;;
    *) echo "usage: bash scripts/web.sh [--serve|--tests]" >&2; exit 2 ;;
esac

# Optimised for speed: the whole download stays well within its 600 KB
# compressed all the same (bench/README.md), and the rules' tests run four
# times as fast as at -Os.
cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
    -DCMAKE_BUILD_TYPE=Release -DLUMARO_TESTS="$tests" \
    -DLUMARO_WERROR="${LUMARO_WERROR:-OFF}" >/dev/null
cmake --build build-web -j "$(nproc)"

if $serve; then
    exec node tools/web/serve-site.mjs build-web/site 8000
fi
