#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: zerft.exe under wine, in a virtual desktop of wine's (which
# draws the window's frame, as Xvfb has no window manager), opened on a small race map as
# `zerft.exe FILE` opens it, after a click on MTAtoSAMP.
# Needs a built build-windows/win32/zerft.exe; installs Xvfb, xdotool, ImageMagick and wine's
# fonts when missing, and uses a wine prefix of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps wine64 fonts-wine xvfb xauth xdotool imagemagick
exe=${1:-build-windows/win32/zerft.exe}
WINEPREFIX=$(mktemp -d) WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
map=$WINEPREFIX/race.map
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
/usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# The map of docs/screenshot.png: two objects, one with a Cyrillic name, in code page 1251.
printf '%s\r\n' '<map mod="race" version="1.0">' \
  '  <object name="object(1)">' '    <position>249.5 -16.25 13.3</position>' \
  '    <rotation>0.5 0 1.570796</rotation>' '    <model>971</model>' '  </object>' \
  '  <object name="Трамплин">' '    <position>10 20 30</position>' \
  '    <rotation>0 0 0</rotation>' '    <model>980</model>' '  </object>' '</map>' |
  iconv -f UTF-8 -t CP1251 >"$map"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  /usr/lib/wine/wine64 explorer /desktop=zerft,1160x920 "$0" "$1" </dev/null >/dev/null 2>&1 &
  sleep 6
  # The virtual desktop stands at 0, 0; the window at 195, 193 in it, its client area below the
  # frame; MTAtoSAMP is at 16, 608 in the client area.
  frame=$(xdotool search --name "Zerft convertor" 2>/dev/null | head -1 || true)
  xdotool mousemove $((195 + 4 + 16 + 36)) $((193 + 23 + 608 + 8)) click 1
  sleep 2
  import -window root -crop 950x734+185+183 +repage docs/screenshot-windows.png' \
  "$(printf 'Z:%s' "${PWD//\//\\}\\$exe" | tr / '\\')" "Z:${map//\//\\}"
