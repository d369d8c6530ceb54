#!/usr/bin/env bash
# The browser column of the performance suite: page load to first frame, a
# press to its repaint and the whole download, in Debian's chromium and
# firefox-esr, headless; prints one table of figures and goals.
#     bash bench/web.sh [runs]     (runs: page loads in each browser, 20)
# Builds the site into build-web/ as scripts/web.sh does. Not part of the
# test run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/web.sh >/dev/null
exec node bench/web.mjs build-web/site "$@"
