#!/usr/bin/env bash
# build-package.sh SOURCE WORK UMASK [DEB_BUILD_OPTIONS]
# Builds the Debian package from a copy of the tree's files, as git sees them
# (committed or not, never what git ignores), in WORK/lumaro under UMASK; the
# .deb files land in WORK. The copy keeps the tree itself untouched by
# dpkg-buildpackage, which builds in place. Where the options name no
# parallel=, the build takes as many jobs as the cores it is given now.
set -euo pipefail
source=$1 work=$2 mask=$3
export DEB_BUILD_OPTIONS=${4:-}
case " $DEB_BUILD_OPTIONS " in
    *" parallel="*) ;;
    *) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
esac

rm -rf -- "$work"
mkdir -p -- "$work/lumaro"
cd -- "$source"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    # a file deleted but not yet committed
    [ -e "$file" ] || continue
    printf '%s\0' "$file"
done | xargs -0 cp --parents -t "$work/lumaro"

cd -- "$work/lumaro"
umask "$mask"
dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1 || {
    tail -n 60 "$work/build.log" >&2
    exit 1
}
ls -- "$work"/*.deb
