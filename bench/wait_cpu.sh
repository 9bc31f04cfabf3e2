#!/usr/bin/env bash
# CPU time used by an instance that waits for its peer, against the wall time
# of the wait. The host is started headless; a caller connects and then says
# nothing: the host greets it, drops it after a few seconds and goes on
# listening, all the while in its wait for the joiner.
#
#   bench/wait_cpu.sh [BINARY] [SECONDS] [PORT]
set -euo pipefail

binary=${1:-build/release/tarvelin}
seconds=${2:-10}
port=${3:-21123}

"$binary" --bot --host --port "$port" 2>/dev/null &
host=$!
trap 'kill $host 2>/dev/null || true' EXIT
sleep 0.5
exec 3<>"/dev/tcp/127.0.0.1/$port"
sleep 0.5

cpu_ticks() { awk '{print $14 + $15}' "/proc/$host/stat"; }
hz=$(getconf CLK_TCK)
ticks_before=$(cpu_ticks)
wall_before=$(date +%s.%N)
sleep "$seconds"
ticks_after=$(cpu_ticks)
wall_after=$(date +%s.%N)
exec 3>&-

awk -v t0="$ticks_before" -v t1="$ticks_after" -v hz="$hz" -v w0="$wall_before" -v w1="$wall_after" \
  'BEGIN {
     cpu = (t1 - t0) / hz; wall = w1 - w0;
     printf "waiting instance: wall %.2f s, cpu %.3f s, %.3f%% of one core (target: under 1%%)\n",
            wall, cpu, 100 * cpu / wall
   }'
