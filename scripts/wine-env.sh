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

# Makes the template prefix once.
ensure_template() {
  local template="$ZANDOR_BUILD/wineprefix-template"
  # Entries that run side by side wait here while the first one makes the template.
  exec 9>"$ZANDOR_BUILD/.wineprefix-template.lock"
  flock 9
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
  flock -u 9
  exec 9>&-
}

# Copies the template prefix to $WINEPREFIX when that is missing.
ensure_prefix() {
  ensure_template
  if [ ! -f "$WINEPREFIX/.zandor-ready" ]; then
    rm -rf "$WINEPREFIX"
    cp -a "$ZANDOR_BUILD/wineprefix-template" "$WINEPREFIX"
  fi
}

# Starts a wineserver that stays up for the run (helpers started before tests keep pipes free).
start_wineserver() {
  HOME="$WINE_HOME" wineserver -p
  wine_cmd cmd /c exit </dev/null >/dev/null 2>&1 || true
}
stop_wineserver() { wineserver -k 2>/dev/null || true; }

# Starts an X server of our own on a display it picks itself (free of races with other runs);
# sets DISPLAY and XVFB_PID.
start_xvfb() {
  local fifo
  fifo="$(mktemp -u "${TMPDIR:-/tmp}/zandor-xvfb.XXXXXX")"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local n=""
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ]; then
    kill "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
    echo "no X server" >&2
    return 1
  fi
  export DISPLAY=":$n"
}
stop_xvfb() { [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null; XVFB_PID=""; }
