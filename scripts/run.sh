#!/usr/bin/env bash
# Builds App.exe and starts it under Wine. Without a display it runs in a virtual X server,
# writes a screenshot to build/screenshot.png (ZANDOR_SCREENSHOT overrides) and stops again.
# ZANDOR_DPI sets the screen resolution, e.g. ZANDOR_DPI=144.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/setup-debian.sh"
source "$ROOT/scripts/wine-env.sh"
bash "$ROOT/scripts/build.sh" win32
ensure_prefix
app="$ZANDOR_BUILD/win32/App.exe"
# ZANDOR_DPI=144 shows the program at that resolution (Wine reads LogPixels when a program
# starts); without it the prefix is at the default 96 DPI.
if [ -n "${ZANDOR_DPI:-}" ]; then
  wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ZANDOR_DPI" /f
else
  wine_reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f || true
fi

if [ -n "${DISPLAY:-}" ] && [ -z "${ZANDOR_HEADLESS:-}" ]; then
  wine_cmd explorer /desktop=Zandor,1280x960 "$app"
  exit 0
fi

shot="${ZANDOR_SCREENSHOT:-$ZANDOR_BUILD/screenshot.png}"
start_xvfb
trap 'stop_wineserver; stop_xvfb' EXIT
wine_cmd explorer /desktop=Zandor,1280x960 "$app" </dev/null >/dev/null 2>&1 &
# The frame shows "~" in its caption once it runs; wait for that, not for a fixed time.
for _ in $(seq 1 120); do
  xdotool search --name '^~' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep "${ZANDOR_SETTLE:-3}"
import -window root "$shot"
echo "screenshot: $shot"
