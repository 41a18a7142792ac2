#!/usr/bin/env bash
# Fails when a source file of App includes a header from a higher layer. The layers, top first:
#   frame > commands > fm, viewer, tools > slots > shell, controls > settings > base
# fm, viewer and tools share a layer; of those, only fm and viewer may use tools (shell
# launching), and fm and viewer do not include each other. shell and controls share a layer and
# do not include each other.
set -euo pipefail
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    frame) echo 7 ;; commands) echo 6 ;; fm | viewer) echo 5 ;; tools) echo 4 ;; slots) echo 3 ;;
    shell | controls) echo 2 ;; settings) echo 1 ;; base) echo 0 ;; *) echo "" ;;
  esac
}
bad=0
while IFS=: read -r file _ line; do
  from="$(echo "$file" | cut -d/ -f2)"
  to="$(echo "$line" | sed -E 's/.*#include "([^/"]+)\/.*/\1/')"
  rf="$(rank "$from")"; rt="$(rank "$to")"
  [ -z "$rf" ] || [ -z "$rt" ] || [ "$from" = "$to" ] && continue
  if [ "$rt" -gt "$rf" ] || { [ "$rt" -eq "$rf" ] && [ "$from" != "$to" ]; }; then
    echo "layer violation: $file includes $to (${line#*#include })"
    bad=1
  fi
done < <(grep -rn '#include "[a-z]*/' src --include='*.h' --include='*.cpp' | grep -v '^src/tray/')
[ "$bad" -eq 0 ] && echo "layers: clean"
exit "$bad"
