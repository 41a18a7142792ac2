#!/bin/sh
# small-fs.sh mount|unmount DIR: a 2 MiB file system for the disk-full window test. Without the
# right to mount, DIR stays a plain folder and the test skips itself.
set -u
dir="$2"
case "$1" in
  mount)
    mkdir -p "$dir"
    mountpoint -q "$dir" || mount -t tmpfs -o size=2m,mode=0777 zandor-small-fs "$dir" 2>/dev/null
    ;;
  unmount)
    mountpoint -q "$dir" && umount "$dir"
    rmdir "$dir" 2>/dev/null
    ;;
esac
exit 0
