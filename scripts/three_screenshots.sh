#!/usr/bin/env bash
# Pictures of the game for three on a virtual X display, at the table's
# smallest size, at the size of a first start and maximised, without a window
# manager and with openbox when it is installed: three-*.png under
# <picture folder>/{bare,openbox}-{small,first,max}.
#   scripts/three_screenshots.sh [build folder] [picture folder] [display]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-build/screenshots}
display=${3:-:14}

cmake --build "$build" --target ui_three_screenshots
Xvfb "$display" -screen 0 1920x1200x24 >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $xvfb ${wm:-} 2>/dev/null || true' EXIT
sleep 1
shoot() {
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_three_screenshots" "$out/$1-small" 539x479 || true
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_three_screenshots" "$out/$1-first" || true
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_three_screenshots" "$out/$1-max" max || true
}
shoot bare
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  shoot openbox
fi
ls "$out"/*/three-*.png
