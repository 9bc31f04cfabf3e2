#!/usr/bin/env bash
# Pictures of the talk between the players on a virtual X display: the
# conventions dialog (each tab) and the conventions box, the offer and message
# windows and the phrases on their own, then a deal against the computer
# player with the offers panel, a message and an offer received.
#   scripts/talk_screenshots.sh [build folder] [picture folder] [display]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-build/screenshots}
display=${3:-:13}

cmake --build "$build" --target ui_window_gallery ui_talk_screenshots
mkdir -p "$out"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for window in preferences-variacy preferences-pool preferences-game preferences-pass \
  conventions offer message phrase long-message phrases; do
  "$build/tests/ui/ui_window_gallery" "$window" "$out/window-$window.png"
done
"$build/tests/ui/ui_talk_screenshots" "$out"
