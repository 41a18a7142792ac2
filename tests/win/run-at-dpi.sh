#!/usr/bin/env bash
# run-at-dpi.sh <dpi> <program> [arguments...]
# Runs a test program under Wine with the screen at <dpi> (Wine reads it from LogPixels when
# a program starts), then puts the prefix's resolution back as it was.
set -uo pipefail
dpi="$1"; shift
source "$(dirname "$0")/../../scripts/wine-env.sh"
key='HKCU\Control Panel\Desktop'
before="$(wine_cmd 'C:\windows\system32\reg.exe' query "$key" /v LogPixels </dev/null 2>/dev/null |
          tr -d '\r' | awk '/LogPixels/ {print $3}')"
restore() {
  if [ -n "$before" ]; then
    wine_reg add "$key" /v LogPixels /t REG_DWORD /d "$((before))" /f
  else
    wine_reg delete "$key" /v LogPixels /f
  fi
}
trap restore EXIT
wine_reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f || exit 1
HOME="$WINE_HOME" XDG_DATA_HOME="$WINE_HOME/.local/share" wine "$@"
