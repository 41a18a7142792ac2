#!/usr/bin/env bash
# Runs the native Clean Ascii benchmark, then builds the 32-bit program and runs every Windows
# benchmark under Wine, in a prefix and an X display of its own. The 100,000-file fixture is made
# once, from Linux, under /tmp.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"

echo "== CleanAscii_bench (native, optimised as the release build)"
g++ -std=c++20 -O3 -DNDEBUG -I"$ROOT/src" "$ROOT/bench/CleanAscii_bench.cpp" "$ROOT/src/viewer/CleanAscii.cpp" \
  -o /tmp/zandor-clean-ascii-bench
/tmp/zandor-clean-ascii-bench 256
bash "$ROOT/scripts/build.sh" win32 -DZANDOR_BENCH=ON

fixture=/tmp/zandor-bench-100k
if [ "$(find "$fixture" -maxdepth 1 -type f 2>/dev/null | wc -l)" != 100000 ]; then
  rm -rf "$fixture"
  mkdir -p "$fixture"
  (cd "$fixture" && seq 0 99999 | sed 's/^/file/; s/$/.txt/' | xargs touch)
fi

# Two trees of 1,000 folders of 100 files for the synchronisation preview; on the right every
# second file is older and of another size.
sync_fixture=/tmp/zandor-bench-sync
if [ ! -f "$sync_fixture/.ready" ]; then
  rm -rf "$sync_fixture"
  python3 - "$sync_fixture" <<'PY'
import os, sys
root = sys.argv[1]
for side in ("left", "right"):
    for d in range(1000):
        folder = os.path.join(root, side, "folder%04d" % d)
        os.makedirs(folder)
        for f in range(100):
            path = os.path.join(folder, "file%03d.txt" % f)
            differs = side == "right" and f % 2 == 0
            with open(path, "w") as out:
                out.write("older" if differs else "same")
            t = 1500000000 if differs else 1600000000
            os.utime(path, (t, t))
open(os.path.join(root, ".ready"), "w").close()
PY
fi

ensure_prefix
started_xvfb=""
if [ -z "${DISPLAY:-}" ]; then start_xvfb; started_xvfb=1; fi
cleanup() { stop_wineserver; [ -n "$started_xvfb" ] && stop_xvfb; true; }
trap cleanup EXIT
start_wineserver

for bench in "$ZANDOR_BUILD"/win32/bench/*_bench_win.exe; do
  echo "== $(basename "$bench" .exe)"
  case "$(basename "$bench")" in
    SyncPreview_bench_win.exe)
      wine_cmd "$bench" 'Z:\tmp\zandor-bench-sync\left' 'Z:\tmp\zandor-bench-sync\right' 2>/dev/null
      if command -v rsync >/dev/null; then
        start=$(date +%s%N)
        rsync -an --out-format=%n "$sync_fixture/left/" "$sync_fixture/right/" | wc -l |
          sed 's/^/rsync -an, for reference (native, not under Wine): /; s/$/ names/'
        echo "rsync -an took $(( ($(date +%s%N) - start) / 1000000 )) ms"
      fi
      ;;
    *) wine_cmd "$bench" 'Z:\tmp\zandor-bench-100k' 2>/dev/null ;;
  esac
done
