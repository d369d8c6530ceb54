#!/usr/bin/env bash
# reproducible.sh SOURCE WORK REFERENCE
# Builds the Windows downloads a second time, from a copy of the tree's files
# in another folder (with a space in its name), under another umask and time
# zone, and later than the REFERENCE build. The program, the zip, the
# installer and SHA256SUMS must equal the reference's byte for byte;
# diffoscope shows what differs. Only the program and the downloads are
# built: the tests stay out of this build.
set -euo pipefail
source=$1 work=$2 reference=$3
files=(ui/lumaro.exe lumaro-*-windows-x64.zip lumaro-*-setup.exe SHA256SUMS)

rm -rf -- "$work"
copy="$work/another folder/lumaro"
mkdir -p -- "$copy"
cd -- "$source"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    # a file deleted but not yet committed
    [ -e "$file" ] || continue
    printf '%s\0' "$file"
done | xargs -0 cp --parents -t "$copy"

build="$work/another folder/build"
(
    umask 077
    export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8
    cmake -S "$copy" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARO_TESTS=OFF >"$work/build.log" 2>&1 &&
        cmake --build "$build" -j "$(nproc)" --target windows_downloads >>"$work/build.log" 2>&1
) || {
    tail -n 60 "$work/build.log" >&2
    exit 1
}

status=0
cd -- "$reference"
for pattern in "${files[@]}"; do
    for file in $pattern; do
        if [ ! -f "$build/$file" ]; then
            echo "missing in the second build: $file" >&2
            status=1
        elif cmp -s -- "$file" "$build/$file"; then
            echo "same bytes: $file"
        else
            echo "differs: $file" >&2
            if command -v diffoscope >/dev/null; then
                diffoscope --text - --max-report-size 200000 -- "$file" "$build/$file" >&2 || :
            fi
            status=1
        fi
    done
done
exit $status
