#!/usr/bin/env bash
# reproducible.sh BUILD REFERENCE
# Compares the package built a second time in BUILD (in another folder,
# under another umask, time zone and locale, with the clock ahead: see
# CMakeLists.txt) with the REFERENCE build (umask 002), then packs that build
# once more under umask 077 and compares again. Every .deb, -dbgsym
# included, must equal the reference byte for byte; diffoscope shows what
# differs.
set -euo pipefail
build=$1 reference=$2

# Every .deb of the reference against its namesake in BUILD.
compare() {
    local failed=0 deb
    for deb in "$reference"/*.deb; do
        local other=$build/${deb##*/}
        if [ ! -f "$other" ]; then
            echo "missing in $build: ${deb##*/}" >&2
            failed=1
        elif cmp -s -- "$deb" "$other"; then
            echo "same bytes: ${deb##*/} ($build)"
        else
            echo "differs: ${deb##*/} ($build)" >&2
            if command -v diffoscope >/dev/null; then
                diffoscope --text - --max-report-size 200000 -- "$deb" "$other" >&2 || :
            fi
            failed=1
        fi
    done
    return $failed
}

ls -- "$reference"/*.deb >/dev/null
status=0
compare || status=1

# Packing again reuses the compiled program: -nc leaves out the clean that
# would remove it, so that only the packaging steps run (and the build's
# configure and ninja, which find nothing to do).
(
    cd -- "$build/lumaro"
    rm -rf debian/lumaro debian/lumaro-dbgsym debian/.debhelper debian/*.debhelper.log \
        debian/debhelper-build-stamp debian/*.substvars debian/files
    umask 077
    DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b -nc >../repack.log 2>&1 ||
        { tail -n 60 ../repack.log >&2; exit 1; }
)
compare || status=1
exit $status
