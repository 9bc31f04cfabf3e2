#!/usr/bin/env bash
# How soon the host notices that its joiner has gone: two headless players
# with the game's own pauses; the joiner is killed at a random moment of the
# game and the time from the kill to the host's exit is taken. Prints every
# run, then the median and the worst (target: within 0.1 s).
#
#   bench/close_notice.sh [BINARY] [RUNS] [PORT]
set -euo pipefail

binary=${1:-build/release/tarvelin}
runs=${2:-20}
port=${3:-21126}
times=()
for run in $(seq 1 "$runs"); do
  "$binary" --bot --host --port "$port" --seed "$run" >/dev/null 2>&1 &
  host=$!
  # Started from a child shell, so this one does not report the kill.
  joiner=$(sh -c '"$0" "$@" >/dev/null 2>&1 & echo $!' "$binary" --bot --join 127.0.0.1 \
    --port "$port" --seed $((run + 100)))
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 2 + 10 * r / 32767 }')"
  kill -9 "$joiner"
  killed=$(date +%s.%N)
  code=0
  wait "$host" || code=$?
  ended=$(date +%s.%N)
  seconds=$(awk -v a="$killed" -v b="$ended" 'BEGIN { printf "%.3f", b - a }')
  echo "run $run: host exit $code, $seconds s after the kill"
  times+=("$seconds")
done
printf '%s\n' "${times[@]}" | sort -n | awk '
  { t[NR] = $1 }
  END { printf "median %.3f s, worst %.3f s over %d runs (target: within 0.1 s)\n",
        (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2), t[NR], NR }'
