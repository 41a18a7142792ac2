#!/usr/bin/env bash
# run-e2e.sh <build dir> <driver> <App.exe> <Kelvane.exe>
# Runs the end-to-end driver in a fresh Wine prefix of its own, inside a virtual desktop.
set -uo pipefail
build_dir="$1"; driver="$2"; app="$3"; kelvane="$4"
here="$(cd "$(dirname "$0")" && pwd)"

# The template prefix lives with the build tree's parent, as for the other tests.
export ZANDOR_BUILD="${ZANDOR_BUILD:-$(dirname "$build_dir")}"
export ZANDOR_WINEPREFIX="$build_dir/e2e/wineprefix"
source "$here/../../scripts/wine-env.sh"

rm -rf "$ZANDOR_WINEPREFIX"
mkdir -p "$build_dir/e2e"
ensure_prefix || exit 1
own_xvfb=""
desktop_pid=""
# Whatever ends the run (the driver, a time-out, Ctrl-C), the prefix's processes and the
# X server started here go with it.
cleanup() {
  WINEPREFIX="$ZANDOR_WINEPREFIX" wineserver -k 2>/dev/null
  [ -n "$desktop_pid" ] && wait "$desktop_pid" 2>/dev/null
  [ -n "$own_xvfb" ] && stop_xvfb
  true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then start_xvfb || exit 1; own_xvfb=1; fi

windows_path() { echo "Z:${1//\//\\}"; }
log="$build_dir/e2e/driver.log"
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
exit $status
