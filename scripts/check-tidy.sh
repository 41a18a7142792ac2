#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bug-prone and performance checks) over the portable logic,
# built natively; any finding fails.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
ZANDOR_BUILD="${ZANDOR_BUILD:-$ROOT/build}"
dir="$ZANDOR_BUILD/tidy"
cd "$ROOT"
cmake -S . -B "$dir" -G Ninja -DZANDOR_TESTS=OFF -DZANDOR_SANITIZE=OFF -DZANDOR_UNITY=OFF >/dev/null
git ls-files -co --exclude-standard 'src/*.cpp' | grep -v '_win\.cpp$' |
  xargs -n 8 -P 2 clang-tidy -p "$dir" --quiet 2>/dev/null
echo "clang-tidy: clean"
