#!/usr/bin/env bash
# Runs the native Clean Ascii benchmark, then builds the 32-bit program and runs every Windows
# benchmark under Wine, in a prefix and an X display of its own. The 100,000-file fixture is made
# once, from Linux, under /tmp.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"

echo "== CleanAscii_bench (native, optimised)"
g++ -std=c++20 -O2 -I"$ROOT/src" "$ROOT/bench/CleanAscii_bench.cpp" "$ROOT/src/viewer/CleanAscii.cpp" \
  -o /tmp/zandor-clean-ascii-bench
/tmp/zandor-clean-ascii-bench 256
bash "$ROOT/scripts/build.sh" win32

fixture=/tmp/zandor-bench-100k
if [ "$(find "$fixture" -maxdepth 1 -type f 2>/dev/null | wc -l)" != 100000 ]; then
  rm -rf "$fixture"
  mkdir -p "$fixture"
  (cd "$fixture" && seq 0 99999 | sed 's/^/file/; s/$/.txt/' | xargs touch)
fi

ensure_prefix
started_xvfb=""
if [ -z "${DISPLAY:-}" ]; then start_xvfb; started_xvfb=1; fi
cleanup() { stop_wineserver; [ -n "$started_xvfb" ] && stop_xvfb; true; }
trap cleanup EXIT
start_wineserver

for bench in "$ZANDOR_BUILD"/win32/bench/*_bench_win.exe; do
  echo "== $(basename "$bench" .exe)"
  wine_cmd "$bench" 'Z:\tmp\zandor-bench-100k' 2>/dev/null
done
