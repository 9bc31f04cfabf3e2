#!/usr/bin/env bash
# Pictures of what a host sees of the relay on a virtual X display: the
# table with its address panel at the size of a first start, at the smallest
# and at a large size, and the settings page "Интернет", without a window
# manager and with openbox: relay-{bare,openbox}-{first,small,large}-*.png.
#   scripts/relay_screenshots.sh [build folder] [picture folder] [display]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-build/screenshots}
display=${3:-:14}

cmake --build "$build" --target ui_relay_screenshot
mkdir -p "$out"
Xvfb "$display" -screen 0 1920x1200x24 >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $xvfb ${wm:-} 2>/dev/null || true' EXIT
sleep 1
shoot() {
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_relay_screenshot" "$out/$1-first"
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_relay_screenshot" "$out/$1-small" 320x240
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_relay_screenshot" "$out/$1-large" 1920x1160
}
shoot relay-bare
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  shoot relay-openbox
fi
ls "$out"/relay-*.png
