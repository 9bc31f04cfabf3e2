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
home=$(mktemp -d)
trap '$homes down $prefix >/dev/null 2>&1 || true; rm -rf "$home"' EXIT
export TARVELIN_RELAY_USER=alice TARVELIN_RELAY_PASSWORD=secret
export XDG_CONFIG_HOME=$home/c XDG_DATA_HOME=$home/d

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }'; }

# The host in home A, its lines on HOST's output.
start_host() {
  coproc HOST { exec ip netns exec "$prefix-a" "$binary" --bot --host --seed 11 \
    --strategy random --conventions "$conventions" "$@" 2>/dev/null; }
  host=$HOST_PID
}

# Sets `waited`: seconds from the host's first line to its relayed address,
# and `relayed` to that address.
await_relayed_address() {
  local start='' line
  while IFS= read -r -t 15 -u "${HOST[0]}" line; do
    [ -z "$start" ] && start=$(date +%s.%N)
    if [[ $line == *"через сервер-посредник"* ]]; then
      waited=$(since "$start")
      relayed=$(awk '{print $4}' <<<"$line")
      return 0
    fi
  done
  echo "no relayed address" >&2
  return 1
}

# Sets `dealt`: seconds from the joiner's start in PLACE to the host's first
# deal report; ends both programs.
first_deal() {
  local place=$1 address=$2 start line joiner
  start=$(date +%s.%N)
  ip netns exec "$prefix-$place" "$binary" --bot --join "$address" --seed 12 --strategy random \
    >/dev/null 2>&1 &
  joiner=$!
  dealt=
  while IFS= read -r -t 180 -u "${HOST[0]}" line; do
    if [[ $line == '{"deal"'* ]]; then
      dealt=$(since "$start")
      break
    fi
  done
  kill "$host" "$joiner" 2>/dev/null || true
  wait "$host" "$joiner" 2>/dev/null || true
  [ -n "$dealt" ] || { echo "no deal" >&2; return 1; }
}

waits=() through=() loopback=()
for _ in $(seq "$runs"); do
  $homes up "$prefix" closed >/dev/null
  start_host --relay 198.51.103.10:3478
  await_relayed_address
  waits+=("$waited")
  first_deal b "$relayed"
  through+=("$dealt")
  # The same game with both programs on home A's loopback.
  start_host
  # Started as the relayed host was: listening before the joiner comes.
  for _ in $(seq 100); do
    ip netns exec "$prefix-a" ss -ltn | grep -q ':21111 ' && break
    sleep 0.05
  done
  first_deal a 127.0.0.1
  loopback+=("$dealt")
  $homes down "$prefix" >/dev/null
done
printf 'relayed address shown: %s s; median %s s\n' "${waits[*]}" "$(median "${waits[@]}")"
printf 'first deal through the relay: %s s; median %s s\n' "${through[*]}" "$(median "${through[@]}")"
printf 'first deal on the loopback: %s s; median %s s\n' "${loopback[*]}" "$(median "${loopback[@]}")"
awk -v r="$(median "${through[@]}")" -v l="$(median "${loopback[@]}")" \
  'BEGIN { printf "relay / loopback: %.3f\n", r / l }'
