#!/usr/bin/env bash
# run-e2e.sh <driver> <App.exe> <Kelvane.exe>
# Runs the end-to-end driver inside a virtual desktop with a notification area. Run it through
# scripts/winerun, which gives it a fresh prefix and an X server of its own.
set -uo pipefail
driver="$1"; app="$2"; kelvane="$3"
: "${WINEPREFIX:?run through scripts/winerun}"
source "$(dirname "$0")/../../scripts/wine-env.sh"

windows_path() { echo "Z:${1//\//\\}"; }
log="$WINEPREFIX/e2e-driver.log"
rm -f "$log"

# The desktop process returns at once when it hands over; the driver's log tells the end.
wine_cmd explorer "/desktop=zandor-e2e,1280x960" "$(windows_path "$driver")" \
  "$(windows_path "$app")" "$(windows_path "$kelvane")" "$(windows_path "$log")" \
  </dev/null >/dev/null 2>&1 &
desktop_pid=$!

status=1
for _ in $(seq 1 2400); do
  if grep -qE '^(OK|FAILED): ' "$log" 2>/dev/null; then
    grep -qE '^OK: ' "$log" && status=0
    break
  fi
  sleep 0.1
done
cat "$log" 2>/dev/null || echo "driver wrote no log"
wineserver -k 2>/dev/null
wait "$desktop_pid" 2>/dev/null
exit $status
