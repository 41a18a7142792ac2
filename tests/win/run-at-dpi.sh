#!/usr/bin/env bash
# run-at-dpi.sh <dpi> <program> [arguments...]
# Runs a test program under Wine with the screen at <dpi> (Wine reads it from LogPixels when a
# program starts). Run it through scripts/winerun: the prefix it changes is a copy of its own.
set -uo pipefail
dpi="$1"; shift
: "${WINEPREFIX:?run through scripts/winerun}"
source "$(dirname "$0")/../../scripts/wine-env.sh"
wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f || exit 1
wine_cmd "$@"
