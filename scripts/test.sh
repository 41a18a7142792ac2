#!/usr/bin/env bash
# Builds and runs every test: the source checks, the logic natively under ASan/UBSan, the fuzz
# targets on their corpora, then the 64-bit programs and the 32-bit programs and tests, and the
# logic, window and end-to-end tests under Wine (the end-to-end test for the 64-bit programs too),
# each entry in a prefix and an X server of its own, two at a time. Every build treats warnings
# as errors.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup-debian.sh"
source "$ROOT/scripts/wine-env.sh"

started=$(date +%s)
phase() { echo "== $1 ($(($(date +%s) - started)) s)"; }

phase "source checks"
bash "$ROOT/scripts/check-format.sh"
bash "$ROOT/scripts/check-layers.sh"
bash "$ROOT/scripts/check-tidy.sh"

phase "native logic tests (ASan, UBSan)"
bash "$ROOT/scripts/build.sh" native
(cd "$ZANDOR_BUILD/native" && ctest --output-on-failure -j2)

phase "fuzz targets (a few seconds each on their corpora; fails on a finding)"
bash "$ROOT/bench/run-fuzz.sh" -t "${ZANDOR_FUZZ_SECONDS:-3}" -j 2

phase "64-bit programs"
bash "$ROOT/scripts/build.sh" win64

phase "32-bit programs and tests"
bash "$ROOT/scripts/build.sh" win32

phase "tests under Wine"
ensure_template
(cd "$ZANDOR_BUILD/win32" && ctest --output-on-failure -j2 --timeout 1200)
phase "done"
