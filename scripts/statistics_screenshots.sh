#!/usr/bin/env bash
# Pictures of "Статистика игр" over sample games on a virtual X display, at the
# table's own size and at a large one, without a window manager and with
# openbox (frames and all): statistics-{bare,openbox}-{small,large}.png and
# their whole screens.
#   scripts/statistics_screenshots.sh [build folder] [picture folder] [display]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-build/screenshots}
display=${3:-:13}

cmake --build "$build" --target ui_statistics_screenshot
mkdir -p "$out"
Xvfb "$display" -screen 0 1920x1200x24 >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $xvfb ${wm:-} 2>/dev/null || true' EXIT
sleep 1
shoot() {
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_statistics_screenshot" "$out/$1-small.png"
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_statistics_screenshot" "$out/$1-large.png" 1078x958
}
shoot statistics-bare
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  shoot statistics-openbox
fi
ls "$out"/statistics-*.png
