#!/usr/bin/env bash
# Pictures of the score sheet and the statistics window on a virtual X
# display, from a whole game played through the windows against the computer
# player: the sheet in the middle of the game, the graph, the sheet at the end.
#   scripts/sheet_screenshots.sh [build folder] [picture folder] [display] [pool length]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-build/screenshots}
display=${3:-:12}
pool=${4:-10}

cmake --build "$build" --target ui_sheet_screenshots
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_sheet_screenshots" "$out" "$pool"
