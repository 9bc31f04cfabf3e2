#!/usr/bin/env bash
# Pictures of continuing an interrupted game on a virtual X display: a damaged
# journal set aside, the start dialog offering a game to continue, and a
# refused continue.
#   scripts/continue_screenshots.sh [build folder] [picture folder] [display]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-build/screenshots}
display=${3:-:11}

cmake --build "$build" --target ui_continue_screenshots
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/ui/ui_continue_screenshots" "$out"
