#!/usr/bin/env bash
# Mounts or unmounts the tiny disk that the scores' tests under Wine fill up:
#     tiny-disk.sh mount DIR      a 16 KiB tmpfs on DIR (root only)
#     tiny-disk.sh unmount DIR
# A Windows program cannot mount one itself. Where mounting fails, DIR.problem
# says why and the tests that need the disk skip with that reason; the
# mount itself never fails the run.
set -uo pipefail
action=$1
dir=$2
case $action in
    mount)
        mkdir -p "$dir"
        rm -f "$dir.problem"
        if mountpoint -q "$dir"; then umount "$dir" || umount -l "$dir"; fi
        if ! why=$(mount -t tmpfs -o size=16k,mode=0755,nosuid,nodev tmpfs "$dir" 2>&1); then
            echo "cannot mount a tmpfs there: ${why:-no reason given}" >"$dir.problem"
        fi
        ;;
    unmount)
        if mountpoint -q "$dir"; then umount "$dir" || umount -l "$dir"; fi
        ;;
esac
exit 0
