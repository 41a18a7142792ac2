#!/usr/bin/env bash
# Installs the cross toolchains, Wine (with 32-bit support), Xvfb and the test tools.
# Idempotent: packages already present are skipped.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in cmake ninja-build g++ googletest g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix \
         mingw-w64-tools wine wine64 xvfb xdotool imagemagick fonts-wine x11-utils \
         clang clang-format clang-tidy libclang-rt-14-dev ccache util-linux; do
  have "$p" || need+=("$p")
done
have wine32:i386 || need+=(wine32:i386)

if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  if ! dpkg --print-foreign-architectures | grep -q i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
