#!/usr/bin/env bash
# run-fuzz.sh [seconds]: builds the fuzz targets with clang (libFuzzer, ASan, UBSan) natively and
# runs each for the given time (60 s by default).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
out="${ZANDOR_BUILD:-$ROOT/build}/fuzz"
mkdir -p "$out"
seconds="${1:-60}"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$ROOT/src")
clang++ "${flags[@]}" "$ROOT/tests/fuzz/CleanAscii_fuzz.cpp" "$ROOT/src/viewer/CleanAscii.cpp" \
  -o "$out/CleanAscii_fuzz"
mkdir -p "$out/corpus-CleanAscii"
"$out/CleanAscii_fuzz" -max_total_time="$seconds" -max_len=4096 "$out/corpus-CleanAscii"
