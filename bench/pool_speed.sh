#!/usr/bin/env bash
# A complete pool of 20 played headless over loopback with no pauses: wall
# time and deals per second, for a few seeds of each variant. The random
# players play: this measures the program's own pace, not the thinking.
#
#   bench/pool_speed.sh [BINARY] [PORT]
set -euo pipefail

binary=${1:-build/release/tarvelin}
port=${2:-21124}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

total_deals=0
total_seconds=0
for conventions in "20;01100100112" "20;11101110112" "20;20000110110"; do
  for seed in 1 2 3; do
    start=$(date +%s.%N)
    "$binary" --bot --host --port "$port" --no-pauses --seed "$seed" \
      --conventions "$conventions" --strategy random >"$work/host" 2>/dev/null &
    host=$!
    "$binary" --bot --join 127.0.0.1 --port "$port" --no-pauses --seed $((seed + 100)) \
      --strategy random >"$work/joiner" 2>/dev/null
    wait "$host"
    end=$(date +%s.%N)
    deals=$(wc -l <"$work/host")
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    awk -v c="$conventions" -v s="$seed" -v d="$deals" -v t="$seconds" \
      'BEGIN { printf "%-16s seed %d: %3d deals in %6.3f s, %7.1f deals/s\n", c, s, d, t, d / t }'
    total_deals=$((total_deals + deals))
    total_seconds=$(awk -v a="$total_seconds" -v b="$seconds" 'BEGIN { print a + b }')
  done
done
awk -v d="$total_deals" -v t="$total_seconds" \
  'BEGIN { printf "all pools: %d deals in %.3f s, %.1f deals/s (target: at least 100)\n", d, t, d / t }'
