#!/usr/bin/env bash
# run-fuzz.sh [seconds]: every fuzz target for the given time (60 s by default); see
# bench/run-fuzz.sh for the options.
set -euo pipefail
exec bash "$(dirname "$0")/../../bench/run-fuzz.sh" -t "${1:-60}" -j 2
