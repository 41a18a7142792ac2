#!/usr/bin/env bash
# make-icons.sh: rebuilds the committed pictures in resources/ from the Tango icon theme
# (Debian package tango-icon-theme, public domain) and ImageMagick. Not part of the build.
#   menu_icons.bmp     51 images of 16x16 in one strip
#   toolbar_icons.bmp  18 images of 24x24 in one strip
#   app.ico            the program icon, 16, 24, 32 and 48 px
#   zandor.bmp         the menus' side picture and the rebar's background
# The strips are 32-bit BMPs with a plain header and straight alpha, which LoadImage keeps.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/resources"
TANGO="${TANGO:-/usr/share/icons/Tango}"
IM=/usr/bin/convert   # the real ImageMagick, never a wrapper earlier on PATH
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

[ -d "$TANGO/16x16" ] || { echo "install tango-icon-theme first" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "install librsvg2-bin first" >&2; exit 1; }

# Tango colours.
LINE='#555753' PAPER='#ffffff' BLUE='#3465a4' DARKBLUE='#204a87' SKY='#729fcf'
BUTTER='#edd400' DARKBUTTER='#c4a000' ORANGE='#f57900' DARKORANGE='#ce5c00'
GREY='#babdb6' VIEWER='#2e3436'

# The picture of each index: "tango:<context>/<name>" or "draw:<name>".
# Indexes 0..17 are also the toolbar's images.
PICTURES=(
  tango:actions/go-up                  # 0  up one level
  tango:places/network-workgroup       # 1  network
  tango:actions/go-jump                # 2  address bar
  tango:actions/document-properties    # 3  properties
  draw:list                            # 4  list view
  draw:details                         # 5  details view
  tango:actions/system-search          # 6  find
  draw:pie                             # 7  pie chart
  tango:mimetypes/image-x-generic      # 8  viewer
  draw:viewer_below                    # 9  viewer tiled horizontally
  draw:viewer_beside                   # 10 viewer tiled vertically
  draw:tile_stacked                    # 11 tile horizontally
  draw:tile_beside                     # 12 tile vertically
  draw:tree                            # 13 folder tree
  draw:maximise                        # 14 maximise
  draw:restore                         # 15 restore
  tango:actions/window-new             # 16 new file manager
  draw:close_window                    # 17 close file manager
  tango:places/folder                  # 18 unused
  tango:places/folder                  # 19 unused
  tango:places/folder                  # 20 unused
  tango:places/folder                  # 21 unused
  tango:actions/system-log-out         # 22 exit, hides to tray
  tango:actions/mail-message-new       # 23 send mail
  tango:actions/folder-new             # 24 new folder
  tango:actions/document-new           # 25 new file
  tango:devices/media-floppy           # 26 format floppy
  draw:two_floppies                    # 27 copy disk
  tango:apps/office-calendar           # 28 file dates
  tango:actions/edit-select-all        # 29 select all
  draw:select_type                     # 30 select / unselect types
  draw:invert_selection                # 31 invert selection
  tango:actions/edit-cut               # 32 cut
  tango:actions/edit-copy              # 33 copy
  tango:actions/edit-paste             # 34 paste
  draw:rename                          # 35 rename
  tango:actions/document-open          # 36 open with
  draw:funnel                          # 37 filter
  tango:mimetypes/package-x-generic    # 38 extract, archiver
  tango:apps/accessories-text-editor   # 39 edit
  tango:apps/preferences-desktop-theme # 40 colours
  tango:mimetypes/x-office-document    # 41 OLE viewer
  tango:actions/view-fullscreen        # 42 autosize large images
  tango:apps/preferences-desktop-screensaver # 43 screen savers
  draw:sync_folders                    # 44 synchronise folders
  tango:apps/preferences-system-windows # 45 number of file managers
  tango:places/user-home               # 46 initial folders
  draw:large_icons                     # 47 large icons
  draw:small_icons                     # 48 small icons
  tango:actions/view-refresh           # 49 refresh
  tango:actions/edit-clear             # 50 clean ascii
)
TOOLBAR_COUNT=18

# The theme's own hand-drawn PNG at this size; the SVG for sizes it lacks.
tango_png() {  # size name out
  local size=$1 name=$2 out=$3
  if [ -f "$TANGO/${size}x${size}/$name.png" ]; then
    $IM "$TANGO/${size}x${size}/$name.png" -background none -gravity center -extent "${size}x${size}" "$out"
  else
    rsvg-convert -w "$size" -h "$size" "$TANGO/scalable/$name.svg" -o "$out"
  fi
}

# A Tango picture shrunk to a badge of b pixels, from the next larger hand-drawn size.
badge() {  # b name out
  local b=$1 name=$2 out=$3 from=16
  [ "$b" -gt 16 ] && from=24
  [ "$b" -gt 24 ] && from=32
  tango_png "$from" "$name" "$WORK/badge-src.png"
  $IM "$WORK/badge-src.png" -filter Lanczos -resize "${b}x${b}" "$out"
}

# Drawings are built up in ARGS on a transparent square of S pixels, then rendered.
# p N scales a coordinate of a 16-pixel grid to S.
ARGS=()
p() { echo $(( ($1 * S + 8) / 16 )); }
render() {
  /usr/bin/convert -size "${S}x${S}" xc:none -strokewidth 1 "${ARGS[@]}" "$1"
  ARGS=()
}
# An outlined rectangle, its edges on whole pixels.
box() { ARGS+=(-fill "$1" -stroke "$2" -draw "rectangle $3.5,$4.5 $5.5,$6.5"); }
# A filled rectangle without outline.
fill() { ARGS+=(-fill "$1" -stroke none -draw "rectangle $2,$3 $4,$5"); }
line() { ARGS+=(-fill none -stroke "$1" -draw "line $2.5,$3.5 $4.5,$5.5"); }
overlay() { ARGS+=("$1" -gravity "$2" -composite -gravity northwest); }

# A window outline with a blue title bar.
window() {  # x0 y0 x1 y1
  box "$PAPER" "$LINE" "$1" "$2" "$3" "$4"
  fill "$BLUE" $(($1 + 1)) $(($2 + 1)) $(($3 - 1)) $(($2 + S / 6))
}

# Grey lines standing for the rows of a list.
rows() {  # x0 y0 x1 y1 step
  local y
  for ((y = $2; y <= $4; y += $5)); do fill "$GREY" "$1" "$y" "$3" "$y"; done
}

# Small item icons each followed by a label line; rows listed in "selected" are highlighted.
items() {  # x y_first label_end step [selected row numbers...]
  local x=$1 y=$2 end=$3 step=$4 q=$((S / 8)) row=0 icon label
  shift 4
  for ((; y + q <= S; y += step, row++)); do
    icon=$BLUE label=$LINE
    if [[ " $* " == *" $row "* ]]; then
      fill "$BLUE" "$x" $((y - 1)) "$end" $((y + q))
      icon=$PAPER label=$PAPER
    fi
    fill "$icon" $((x + 1)) "$y" $((x + q)) $((y + q - 1))
    fill "$label" $((x + q + 2)) $((y + q / 2)) $((end - 1)) $((y + q / 2))
  done
}

draw() {  # name out
  local name=$1 out=$2 m=$((S - 1)) h=$((S / 2)) top=$((S / 6 + 2)) x y
  case "$name" in
    maximise)
      window 0 1 $m $((m - 1)); rows 2 $((top + 2)) $((m - 3)) $((m - 3)) 3 ;;
    restore)
      window "$(p 5)" 1 $((m - 1)) "$(p 10)"; window 1 "$(p 5)" "$(p 11)" $((m - 1)) ;;
    tile_stacked)
      window 0 0 $m $((h - 1)); window 0 $h $m $m ;;
    tile_beside)
      window 0 1 $((h - 1)) $((m - 1)); window $h 1 $m $((m - 1)) ;;
    viewer_below)
      window 0 1 $m $((m - 1)); rows 2 $((top + 1)) $((m - 3)) $((h - 1)) 2
      fill "$VIEWER" 1 $((h + 1)) $((m - 1)) $((m - 2)) ;;
    viewer_beside)
      window 0 1 $m $((m - 1)); rows 2 $((top + 1)) $((h - 2)) $((m - 3)) 2
      fill "$VIEWER" $h $top $((m - 1)) $((m - 2)) ;;
    close_window)
      badge "$(p 9)" actions/process-stop "$WORK/stop.png"
      window 0 1 $((m - 2)) $((m - 3)); overlay "$WORK/stop.png" southeast ;;
    list)
      items 0 1 "$(p 7)" "$(p 4)"; items "$(p 8)" 1 $m "$(p 4)" ;;
    details)
      box "$GREY" "$LINE" 0 0 $m "$(p 3)"; fill "$LINE" "$(p 8)" 1 "$(p 8)" "$(p 3)"
      items 0 "$(p 5)" "$(p 8)" "$(p 4)"
      for ((y = $(p 5); y + S / 8 <= S; y += $(p 4))); do fill "$GREY" "$(p 9)" $((y + S / 16)) $((m - 1)) $((y + S / 16)); done ;;
    large_icons)
      for x in 0 $h; do for y in 0 $h; do box "$SKY" "$DARKBLUE" "$x" "$y" $((x + h - 2)) $((y + h - 2)); done; done ;;
    small_icons)
      local step
      step=$(p 5)
      for ((x = 0; x + step - 2 < S; x += step)); do for ((y = 0; y + step - 2 < S; y += step)); do
        box "$SKY" "$DARKBLUE" "$x" "$y" $((x + step - 2)) $((y + step - 2))
      done; done ;;
    pie)
      local r=$((h - 1))
      ARGS+=(-fill "$SKY" -stroke "$DARKBLUE" -draw "circle $h,$h $h,$((h - r))")
      ARGS+=(-fill "$ORANGE" -stroke "$DARKORANGE" -draw "path 'M $h,$h L $h,$((h - r)) A $r,$r 0 0,1 $((h + r)),$h Z'") ;;
    tree)
      local n x0 y1 y2
      n=$(p 5) x0=$(p 2) y1=$(p 7) y2=$(p 13)
      line "$LINE" "$x0" "$(p 3)" "$x0" "$y2"; line "$LINE" "$x0" "$y1" "$(p 8)" "$y1"
      line "$LINE" "$x0" "$y2" "$(p 8)" "$y2"
      box "$BUTTER" "$DARKBUTTER" 0 0 "$n" $((n * 3 / 4))
      for y in "$y1" "$y2"; do box "$BUTTER" "$DARKBUTTER" "$(p 8)" $((y - n / 2)) $(($(p 8) + n)) $((y - n / 2 + n * 3 / 4)); done ;;
    two_floppies)
      badge "$(p 12)" devices/media-floppy "$WORK/floppy.png"
      overlay "$WORK/floppy.png" northwest; overlay "$WORK/floppy.png" southeast ;;
    sync_folders)
      tango_png "$S" places/folder "$WORK/folder.png"; badge "$(p 10)" actions/view-refresh "$WORK/refresh.png"
      overlay "$WORK/folder.png" northwest; overlay "$WORK/refresh.png" southeast ;;
    select_type)
      box "$PAPER" "$LINE" 0 0 $m $m; items 1 2 $((m - 1)) "$(p 4)" 0 2 ;;
    invert_selection)
      local r=$((h - 1))
      ARGS+=(-fill "$PAPER" -stroke "$LINE" -draw "circle $h,$h $h,$((h - r))")
      ARGS+=(-fill "$BLUE" -stroke "$LINE" -draw "path 'M $h,$((h - r)) A $r,$r 0 0,1 $h,$((h + r)) Z'") ;;
    rename)
      local t b c
      t=$(p 4) b=$((S - $(p 5))) c=$(p 11)
      box "$PAPER" "$LINE" 0 "$t" $m "$b"; fill "$BLUE" 2 $((t + 2)) $((c - 2)) $((b - 2))
      line black "$c" $((t - 2)) "$c" $((b + 2))
      line black $((c - 1)) $((t - 2)) $((c + 1)) $((t - 2)); line black $((c - 1)) $((b + 2)) $((c + 1)) $((b + 2)) ;;
    funnel)
      ARGS+=(-fill "$SKY" -stroke "$DARKBLUE" -draw "polygon 0.5,$(p 2).5 $m.5,$(p 2).5 $(p 9).5,$(p 8).5 $(p 9).5,$(p 14).5 $(p 6).5,$(p 12).5 $(p 6).5,$(p 8).5") ;;
    *) echo "no drawing named $name" >&2; exit 1 ;;
  esac
  render "$out"
}

picture() {  # size source out
  S=$1
  case "$2" in
    tango:*) tango_png "$S" "${2#tango:}" "$3" ;;
    draw:*) draw "${2#draw:}" "$3" ;;
  esac
}

# One strip of the first count pictures at a size, written as a 32-bit BMP with straight alpha.
strip() {  # size count out
  local size=$1 count=$2 out=$3 i files=()
  for ((i = 0; i < count; i++)); do
    picture "$size" "${PICTURES[i]}" "$WORK/$size-$i.png"
    files+=("$WORK/$size-$i.png")
  done
  $IM "${files[@]}" +append -strip -define bmp3:alpha=true "BMP3:$out"
}

strip 16 "${#PICTURES[@]}" "$OUT/menu_icons.bmp"
strip 24 "$TOOLBAR_COUNT" "$OUT/toolbar_icons.bmp"

# The program icon.
for size in 16 24 32 48; do
  tango_png "$size" apps/system-file-manager "$WORK/app-$size.png"
done
$IM "$WORK"/app-{16,24,32,48}.png "$OUT/app.ico"

# The side picture: a dark blue gradient, the name written upwards near the bottom.
$IM -size 24x400 gradient:'#0b1e46'-'#2c5aa0' \
  \( -size 400x24 xc:none -font DejaVu-Sans-Bold -pointsize 15 -fill '#dce6f5' \
     -gravity west -annotate +8+0 Zandor -rotate -90 \) -composite \
  -alpha off -type TrueColor -strip "BMP3:$OUT/zandor.bmp"
