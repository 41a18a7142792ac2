# Sourced by the scripts: a private Wine prefix and a virtual X server of our own.
# ZANDOR_BUILD (default build/) holds the build trees, the prefixes and the sandboxed home.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZANDOR_BUILD="${ZANDOR_BUILD:-$ROOT/build}"
mkdir -p "$ZANDOR_BUILD"
export ZANDOR_BUILD="$(cd "$ZANDOR_BUILD" && pwd)"
export ZANDOR_WINEPREFIX="${ZANDOR_WINEPREFIX:-$ZANDOR_BUILD/wineprefix}"
export WINEPREFIX="$ZANDOR_WINEPREFIX"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINE_HOME="$ZANDOR_BUILD/winehome"
mkdir -p "$WINE_HOME"

wine_cmd() { HOME="$WINE_HOME" XDG_DATA_HOME="$WINE_HOME/.local/share" wine "$@"; }
wine_reg() { wine_cmd 'C:\windows\system32\reg.exe' "$@" </dev/null >/dev/null 2>&1; }

# Makes the template prefix once, then copies it to $WINEPREFIX when that is missing.
ensure_prefix() {
  local template="$ZANDOR_BUILD/wineprefix-template"
  if [ ! -f "$template/.zandor-ready" ]; then
    rm -rf "$template"
    WINEPREFIX="$template" HOME="$WINE_HOME" XDG_DATA_HOME="$WINE_HOME/.local/share" \
      wineboot -i </dev/null >/dev/null 2>&1
    WINEPREFIX="$template" HOME="$WINE_HOME" wineserver -w
    local fonts="$template/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    for f in $(dpkg -L fonts-wine 2>/dev/null | grep -iE '\.(ttf|fon)$'); do cp -n "$f" "$fonts/"; done
    (
      export WINEPREFIX="$template"
      wine_reg add 'HKCR\.txt' /ve /d txtfile /f
      wine_reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f
      wine_reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
      wineserver -w
    )
    touch "$template/.zandor-ready"
  fi
  if [ ! -f "$WINEPREFIX/.zandor-ready" ]; then
    rm -rf "$WINEPREFIX"
    cp -a "$template" "$WINEPREFIX"
  fi
}

# Starts a wineserver that stays up for the run (helpers started before tests keep pipes free).
start_wineserver() {
  HOME="$WINE_HOME" wineserver -p
  wine_cmd cmd /c exit </dev/null >/dev/null 2>&1 || true
}
stop_wineserver() { wineserver -k 2>/dev/null || true; }

# Starts Xvfb on a free display unless one is given; sets DISPLAY and XVFB_PID.
start_xvfb() {
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
    kill "$XVFB_PID" 2>/dev/null
  done
  echo "no free X display" >&2
  return 1
}
stop_xvfb() { [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null; XVFB_PID=""; }
