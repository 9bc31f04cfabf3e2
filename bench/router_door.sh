#!/usr/bin/env bash
# How long a host waits, from its start, for the first address it can give a
# friend in another home: through a router with UPnP and NAT-PMP, and for the
# reason when the router says nothing. Two homes in network namespaces
# (tests/net/two_homes.sh); needs root. Prints each run and the median.
#
#   bench/router_door.sh [BINARY] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/release/tarvelin}")
runs=${2:-5}
prefix=rdb$$
homes=tests/net/two_homes.sh
trap '$homes down $prefix >/dev/null 2>&1 || true' EXIT

# Seconds from the host's first line (it listens and has told its own
# addresses: the moment the player pressed OK) to the first line holding the
# pattern; the program's start-up is left out.
first_line() {
  local pattern=$1 home start='' end line
  home=$(mktemp -d)
  coproc HOST { XDG_CONFIG_HOME=$home/c XDG_DATA_HOME=$home/d \
    exec ip netns exec "$prefix-a" "$binary" --bot --host --internet 2>/dev/null; }
  local host=$HOST_PID
  while IFS= read -r -t 15 -u "${HOST[0]}" line; do
    [ -z "$start" ] && start=$(date +%s.%N)
    [[ $line == *"$pattern"* ]] && break
  done
  end=$(date +%s.%N)
  kill "$host" 2>/dev/null || true
  wait "$host" 2>/dev/null || true
  rm -rf "$home"
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

measure() {
  local way=$1 pattern=$2 times=()
  for _ in $(seq "$runs"); do
    $homes up "$prefix" "$way" >/dev/null
    times+=("$(first_line "$pattern")")
    $homes down "$prefix" >/dev/null
  done
  printf '%s: %s s; median %s s\n' "$way" "${times[*]}" \
    "$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
}

measure upnp "через роутер"
measure closed "Нет адреса: Роутер"
