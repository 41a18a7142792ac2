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

# The 64-bit programs build and the template Wine prefix is made in the background, at a lower
# priority, while the rest runs: the builds and the test phases each leave one of the two cores
# idle at times. Each runs in a process group of its own, ended with the script.
win64_log="$ZANDOR_BUILD/win64-build.log"
setsid nice -n 5 bash "$ROOT/scripts/build.sh" win64 >"$win64_log" 2>&1 &
win64_pid=$!
setsid nice -n 5 bash -c "source '$ROOT/scripts/wine-env.sh' && ensure_template" &
template_pid=$!
trap 'kill -- "-$win64_pid" "-$template_pid" 2>/dev/null || true' EXIT

phase "source checks"
bash "$ROOT/scripts/check-format.sh"
bash "$ROOT/scripts/check-layers.sh"
bash "$ROOT/scripts/check-tidy.sh"

phase "native logic tests (ASan, UBSan)"
bash "$ROOT/scripts/build.sh" native
(cd "$ZANDOR_BUILD/native" && ctest --output-on-failure -j2)

phase "fuzz targets (a few seconds each on their corpora; fails on a finding)"
bash "$ROOT/bench/run-fuzz.sh" -t "${ZANDOR_FUZZ_SECONDS:-3}" -j 2

phase "32-bit programs and tests"
bash "$ROOT/scripts/build.sh" win32

phase "64-bit programs"
if ! wait "$win64_pid"; then
  cat "$win64_log"
  exit 1
fi

phase "tests under Wine"
wait "$template_pid"
(cd "$ZANDOR_BUILD/win32" && ctest --output-on-failure -j2 --timeout 1200)
phase "done"
