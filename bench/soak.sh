#!/usr/bin/env bash
# The soak run under Wine: 10,000 folder changes across six file managers, 1,000 openings and
# closings of a file manager, 1,000 viewer switches across every viewer kind and 100
# synchronisation previews, with the live counts of what the program owns and its private
# memory printed along the way. Flat counts after the first steps mean nothing leaks.
# Usage: bench/soak.sh [percent of the full run, default 100]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"
bash "$ROOT/scripts/build.sh" win32 -DZANDOR_BENCH=ON >/dev/null

ensure_prefix
started_xvfb=""
if [ -z "${DISPLAY:-}" ]; then start_xvfb; started_xvfb=1; fi
cleanup() { stop_wineserver; [ -n "$started_xvfb" ] && stop_xvfb; true; }
trap cleanup EXIT
start_wineserver

wine_cmd "$ZANDOR_BUILD/win32/bench/Soak_win.exe" "${1:-100}" 2>/dev/null
