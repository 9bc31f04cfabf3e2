#!/usr/bin/env bash
# Pictures of the card table on a virtual X display: the start dialog, the
# bidding, the talon, the discard, a misere in play, the end of a deal and a
# trick in progress, played against the computer player.
#   scripts/table_screenshots.sh [build folder] [picture folder] [display] [screen] [window]
# screen: the virtual screen's size (1280x1024); window: the table window's
# size, e.g. 539x479 (the size of a first start when not given).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-build/screenshots}
display=${3:-:11}
screen=${4:-1280x1024}
window=${5:-}

cmake --build "$build" --target ui_table_screenshots
Xvfb "$display" -screen 0 "${screen}x24" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_table_screenshots" "$out" $window
