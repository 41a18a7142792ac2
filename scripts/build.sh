#!/usr/bin/env bash
# build.sh native|win32|win64 [cmake args...]: configures once and builds one tree.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
ZANDOR_BUILD="${ZANDOR_BUILD:-$ROOT/build}"
kind="$1"; shift
dir="$ZANDOR_BUILD/$kind"
case "$kind" in
  native) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  win32)  args=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686.cmake" -DCMAKE_BUILD_TYPE=Release
                -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/winerun") ;;
  win64)  args=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
                -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/winerun") ;;
  *) echo "unknown build kind $kind" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$ROOT" -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
fi
cmake --build "$dir"
