#!/usr/bin/env bash
# build.sh native|win32|win64 [cmake args...]: configures and builds one tree. The 64-bit tree
# holds the shipped programs only; the 32-bit tree holds them, every test and, with
# -DZANDOR_BENCH=ON, the benchmarks.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
ZANDOR_BUILD="${ZANDOR_BUILD:-$ROOT/build}"
kind="$1"; shift
dir="$ZANDOR_BUILD/$kind"
toolchain() { echo "-DCMAKE_TOOLCHAIN_FILE=$ROOT/cmake/toolchain-$1.cmake"; }
case "$kind" in
  native) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  win32)  args=("$(toolchain i686)" -DCMAKE_BUILD_TYPE=Release
                -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/winerun"
                -DZANDOR_WIN64_DIR="$ZANDOR_BUILD/win64") ;;
  win64)  args=("$(toolchain x86_64)" -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF) ;;
  *) echo "unknown build kind $kind" >&2; exit 2 ;;
esac
# The compiler cache may reuse objects built with the precompiled headers, and those of other
# checkouts of the tree.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
cmake -S "$ROOT" -B "$dir" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$dir"
