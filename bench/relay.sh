#!/usr/bin/env bash
# The relay in two homes in network namespaces (tests/net/two_homes.sh, coturn
# on the "Internet"); needs root. Prints each run and the median of:
#  - how long a host whose router helps with nothing waits, from its first
#    line (it listens: the moment the player pressed OK), for the relayed
#    address;
#  - one whole deal at the standard pace, from the joiner's start to the
#    host's report of the first deal, through the relay and on the loopback.
#
#   bench/relay.sh [BINARY] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/release/tarvelin}")
runs=${2:-5}
prefix=rlb$$
homes=tests/net/two_homes.sh
conventions='2;01100100112'
trap '$homes down $prefix >/dev/null 2>&1 || true' EXIT
export TARVELIN_RELAY_USER=alice TARVELIN_RELAY_PASSWORD=secret

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f\n", b - a }'; }

# Seconds from the host's first line to its relayed address; the address
# goes to the file named.
relayed_address() {
  local out=$1 home start='' line
  home=$(mktemp -d)
  coproc HOST { XDG_CONFIG_HOME=$home/c XDG_DATA_HOME=$home/d \
    exec ip netns exec "$prefix-a" "$binary" --bot --host --relay 198.51.103.10:3478 \
    --seed 11 --strategy random --conventions "$conventions" 2>/dev/null; }
  host=$HOST_PID
  while IFS= read -r -t 15 -u "${HOST[0]}" line; do
    [ -z "$start" ] && start=$(date +%s.%N)
    if [[ $line == *"через сервер-посредник"* ]]; then
      since "$start"
      awk '{print $4}' <<<"$line" >"$out"
      return 0
    fi
  done
  echo "no relayed address" >&2
  return 1
}

# Seconds from the joiner's start to the host's first deal report.
first_deal() {
  local place=$1 address=$2 home start line
  home=$(mktemp -d)
  start=$(date +%s.%N)
  XDG_CONFIG_HOME=$home/c XDG_DATA_HOME=$home/d ip netns exec "$prefix-$place" "$binary" \
    --bot --join "$address" --seed 12 --strategy random >/dev/null 2>&1 &
  local joiner=$!
  while IFS= read -r -t 120 -u "${HOST[0]}" line; do
    if [[ $line == '{"deal"'* ]]; then
      since "$start"
      break
    fi
  done
  kill "$host" "$joiner" 2>/dev/null || true
  wait "$host" "$joiner" 2>/dev/null || true
  rm -rf "$home"
}

waits=() relayed=() loopback=()
for _ in $(seq "$runs"); do
  $homes up "$prefix" closed >/dev/null
  file=$(mktemp)
  waits+=("$(relayed_address "$file")")
  relayed+=("$(first_deal b "$(cat "$file")")")
  rm -f "$file"
  $homes down "$prefix" >/dev/null
  # The same game inside one namespace, host and joiner on its loopback.
  $homes up "$prefix" closed >/dev/null
  home=$(mktemp -d)
  coproc HOST { XDG_CONFIG_HOME=$home/c XDG_DATA_HOME=$home/d \
    exec ip netns exec "$prefix-a" "$binary" --bot --host --seed 11 --strategy random \
    --conventions "$conventions" 2>/dev/null; }
  host=$HOST_PID
  sleep 0.3
  loopback+=("$(first_deal a 127.0.0.1)")
  rm -rf "$home"
  $homes down "$prefix" >/dev/null
done
printf 'relayed address shown: %s s; median %s s\n' "${waits[*]}" "$(median "${waits[@]}")"
printf 'first deal through the relay: %s s; median %s s\n' "${relayed[*]}" "$(median "${relayed[@]}")"
printf 'first deal on the loopback: %s s; median %s s\n' "${loopback[*]}" "$(median "${loopback[@]}")"
awk -v r="$(median "${relayed[@]}")" -v l="$(median "${loopback[@]}")" \
  'BEGIN { printf "relay / loopback: %.3f\n", r / l }'
