#!/usr/bin/env bash
# A joiner that names itself and then floods the host: peak memory of the
# host and how the game ends, for a flood of step signals (out of place at
# once) and of standard phrases (welcome one by one, refused once more wait
# than may).
#
#   bench/flood.sh [BINARY] [MEGABYTES] [PORT]
set -euo pipefail

binary=${1:-build/release/tarvelin}
megabytes=${2:-10}
port=${3:-21125}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

flood() {
  local message=$1
  /usr/bin/time -v "$binary" --bot --host --port "$port" --no-pauses \
    >/dev/null 2>"$work/host" &
  local host=$!
  sleep 0.5
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  local greeting
  read -r -N 9 -u 3 greeting
  printf 'Kerbo002:Flood' >&3
  local start
  start=$(date +%s.%N)
  yes "$message" | tr -d '\n' | head -c $((megabytes * 1024 * 1024)) >&3 2>/dev/null || true
  exec 3>&-
  wait "$host" || true
  local end
  end=$(date +%s.%N)
  local peak
  peak=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$work/host")
  local code
  code=$(awk -F: '/Exit status/ { gsub(/ /, "", $2); print $2 }' "$work/host")
  local report
  report=$(head -n 1 "$work/host")
  awk -v m="$message" -v mb="$megabytes" -v p="$peak" -v c="$code" -v a="$start" -v b="$end" \
    -v r="$report" 'BEGIN {
      printf "%s x %d MB: host peak %.1f MB, exit %s after %.2f s: %s\n", m, mb, p / 1024, c, b - a, r
    }'
}

flood "Kerbo008:"
flood "Kerbo029:5"
