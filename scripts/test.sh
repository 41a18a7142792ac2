#!/usr/bin/env bash
# Builds and runs every test: the logic natively under ASan/UBSan, then the logic, window and
# end-to-end tests under Wine (32-bit) in a fresh prefix, and a warning-free 64-bit build.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup-debian.sh"
source "$ROOT/scripts/wine-env.sh"

echo "== source checks"
bash "$ROOT/scripts/check-format.sh"
bash "$ROOT/scripts/check-layers.sh"
bash "$ROOT/scripts/check-tidy.sh"

echo "== native logic tests (ASan, UBSan)"
bash "$ROOT/scripts/build.sh" native
(cd "$ZANDOR_BUILD/native" && ctest --output-on-failure -j2)

echo "== fuzz targets (a few seconds each on their corpora; fails on a finding)"
bash "$ROOT/bench/run-fuzz.sh" -t "${ZANDOR_FUZZ_SECONDS:-3}" -j 2

echo "== 64-bit build"
bash "$ROOT/scripts/build.sh" win64

echo "== 32-bit build and tests under Wine"
bash "$ROOT/scripts/build.sh" win32
export ZANDOR_WINEPREFIX="$ZANDOR_BUILD/wineprefix-test"
export WINEPREFIX="$ZANDOR_WINEPREFIX"
rm -rf "$WINEPREFIX"
ensure_prefix
started_xvfb=""
if [ -z "${DISPLAY:-}" ] || [ -n "${CI:-}" ]; then start_xvfb; started_xvfb=1; fi
cleanup() { stop_wineserver; [ -n "$started_xvfb" ] && stop_xvfb; true; }
trap cleanup EXIT
start_wineserver
(cd "$ZANDOR_BUILD/win32" && ctest --output-on-failure --timeout 1800)
