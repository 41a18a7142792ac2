#!/bin/sh
# small-fs.sh DIR <program> [arguments...]: mounts a 2 MiB file system on DIR for the disk-full
# window test, runs the program with ZANDOR_SMALL_FS naming it, and unmounts it. Without the
# right to mount, it says so and exits 77 (the test entry's "skipped").
set -u
dir="$1"; shift
mkdir -p "$dir"
if ! mountpoint -q "$dir" && ! mount -t tmpfs -o size=2m,mode=0777 zandor-small-fs "$dir" 2>/dev/null; then
  echo "cannot mount a small file system on $dir (no right to mount here):" \
       "the disk-full case of the synchronisation's copy did not run"
  rmdir "$dir" 2>/dev/null
  exit 77
fi
ZANDOR_SMALL_FS="$dir" HOME="$WINE_HOME" XDG_DATA_HOME="$WINE_HOME/.local/share" wine "$@"
status=$?
umount "$dir"
rmdir "$dir" 2>/dev/null
exit $status
