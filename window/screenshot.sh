#!/usr/bin/env bash
# Takes docs/screenshot.png: the window under Xvfb, shot from the X server's root window.
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick) and a built build-window/window/zerft.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build-window/window/zerft}
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" & pid=$!
  sleep 3
  # The window stands at 195, 193 with an outer size of 930 x 714; take it with a margin.
  import -window root -crop 960x744+180+180 docs/screenshot.png
  kill $pid' "$exe"
