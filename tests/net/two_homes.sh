#!/usr/bin/env bash
# Builds two homes and the Internet between them in network namespaces, on
# this machine only. The outside addresses sit next to the documentation
# ranges (miniupnpd rightly refuses those as not public) and exist only
# inside these namespaces:
#
#   home A 192.168.1.2 -- router A -- Internet -- router B -- home B 192.168.2.2
#                        203.0.114.1   (.254)     198.51.101.1
#
# IPv6 is routed without NAT or firewall: home A 2001:db8:a::2, home B
# 2001:db8:b::2.
#
# Both routers masquerade (nftables). Router A runs miniupnpd (UPnP and
# NAT-PMP) unless the way is "closed". With "pinhole", router A also keeps an
# IPv6 firewall that lets in from outside only what miniupnpd opens (UPnP
# IGDv2 pinholes). The Internet runs a standard TURN
# server (coturn, with "server-relay", as the help asks players to run it)
# at 198.51.103.10:3478, login alice / secret. With "provider", router A's outside
# address is 100.64.0.2, behind one more masquerading router (the provider's
# shared NAT, 203.0.114.1 outside).
#
#   two_homes.sh up PREFIX WAY     WAY: upnp | closed | provider | pinhole
#   two_homes.sh down PREFIX
#   two_homes.sh mappings PREFIX   the port forwards router A holds now
#   two_homes.sh relay-log PREFIX  what coturn said
#
# PREFIX names the namespaces (PREFIX-a, PREFIX-ra, PREFIX-net, PREFIX-rb,
# PREFIX-b, PREFIX-isp) and the folder of miniupnpd's files, so that tests
# running at once do not meet. Needs root.
set -euo pipefail

action=$1
prefix=$2
way=${3:-upnp}
state=/tmp/$prefix-homes

in_ns() { ip netns exec "$prefix-$1" "${@:2}"; }

# A cable between two namespaces: names and addresses of both ends.
cable() {
  local ns1=$1 if1=$2 addr1=$3 ns2=$4 if2=$5 addr2=$6
  ip link add "$if1" netns "$prefix-$ns1" type veth peer name "$if2" netns "$prefix-$ns2"
  in_ns "$ns1" ip addr add "$addr1" dev "$if1"
  in_ns "$ns2" ip addr add "$addr2" dev "$if2"
  in_ns "$ns1" ip link set "$if1" up
  in_ns "$ns2" ip link set "$if2" up
}

masquerade() {
  local ns=$1 outside=$2
  in_ns "$ns" sysctl -q -w net.ipv4.ip_forward=1
  in_ns "$ns" nft -f - <<NFT
table ip homenat {
  chain postrouting {
    type nat hook postrouting priority 100; policy accept;
    oifname "$outside" masquerade
  }
}
NFT
}

# The tables miniupnpd fills: a forward filter that lets only what it opens
# (and the answers to what went out) in from outside over IPv4, and its nat
# chains. IPv6 passes: this router keeps no IPv6 firewall.
miniupnpd_tables() {
  local ipv6_inbound=accept
  [ "$way" = pinhole ] && ipv6_inbound=drop
  in_ns ra nft -f - <<NFT
table inet miniupnpd {
  chain forward {
    type filter hook forward priority 0; policy accept;
    iifname "ra-out" ct state established,related accept
    iifname "ra-out" jump miniupnpd
    meta nfproto ipv4 iifname "ra-out" drop
    meta nfproto ipv6 iifname "ra-out" meta l4proto tcp $ipv6_inbound
  }
  chain miniupnpd {
  }
  chain prerouting {
    type nat hook prerouting priority -100; policy accept;
    jump prerouting_miniupnpd
  }
  chain postrouting {
    type nat hook postrouting priority 100; policy accept;
    jump postrouting_miniupnpd
  }
  chain prerouting_miniupnpd {
  }
  chain postrouting_miniupnpd {
  }
}
NFT
}

# Global IPv6 in both homes, routed end to end (no DAD: usable at once).
ipv6() {
  for ns in ra net rb; do in_ns "$ns" sysctl -q -w net.ipv6.conf.all.forwarding=1; done
  in_ns a ip -6 addr add 2001:db8:a::2/64 dev a0 nodad
  in_ns ra ip -6 addr add 2001:db8:a::1/64 dev ra-in nodad
  in_ns b ip -6 addr add 2001:db8:b::2/64 dev b0 nodad
  in_ns rb ip -6 addr add 2001:db8:b::1/64 dev rb-in nodad
  in_ns rb ip -6 addr add 2001:db8:f1::1/64 dev rb-out nodad
  in_ns net ip -6 addr add 2001:db8:f1::fe/64 dev net-b nodad
  in_ns a ip -6 route add default via 2001:db8:a::1
  in_ns b ip -6 route add default via 2001:db8:b::1
  in_ns rb ip -6 route add default via 2001:db8:f1::fe
  in_ns net ip -6 route add 2001:db8:b::/64 via 2001:db8:f1::1
  if [ "$way" != provider ]; then
    in_ns ra ip -6 addr add 2001:db8:f0::1/64 dev ra-out nodad
    in_ns net ip -6 addr add 2001:db8:f0::fe/64 dev net-a nodad
    in_ns ra ip -6 route add default via 2001:db8:f0::fe
    in_ns net ip -6 route add 2001:db8:a::/64 via 2001:db8:f0::1
  fi
}

start_miniupnpd() {
  cat >"$state/miniupnpd.conf" <<CONF
ext_ifname=ra-out
listening_ip=ra-in
port=0
enable_natpmp=yes
enable_upnp=yes
secure_mode=yes
system_uptime=no
clean_ruleset_interval=2
min_lifetime=10
upnp_table_name=miniupnpd
upnp_nat_table_name=miniupnpd
upnp_forward_chain=miniupnpd
upnp_nat_chain=prerouting_miniupnpd
upnp_nat_postrouting_chain=postrouting_miniupnpd
allow 1024-65535 192.168.1.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
uuid=3a7f2c10-7b1d-4c59-9f0e-2a4d61c0b001
CONF
  local family=-4
  if [ "$way" = pinhole ]; then
    family=
    cat >>"$state/miniupnpd.conf" <<CONF
ext_ifname6=ra-out
CONF
  fi
  # Not through in_ns: a function in the background is a subshell, and its
  # id would not be the daemon's.
  ip netns exec "$prefix-ra" miniupnpd $family -d -f "$state/miniupnpd.conf" -P "$state/miniupnpd.pid" \
    >"$state/miniupnpd.log" 2>&1 &
  echo $! >"$state/miniupnpd.daemon"
  # Ready once it answers SSDP's port; bounded.
  for _ in $(seq 50); do
    if in_ns ra ss -lun 2>/dev/null | grep -q ':1900 '; then return 0; fi
    sleep 0.1
  done
  echo "miniupnpd did not start:" >&2
  cat "$state/miniupnpd.log" >&2
  return 1
}

# On its own address of the Internet, which both routers reach.
start_coturn() {
  in_ns net ip addr add 198.51.103.10/32 dev lo
  ip netns exec "$prefix-net" turnserver -n --listening-ip=198.51.103.10 --relay-ip=198.51.103.10 \
    --listening-port=3478 --lt-cred-mech --realm=tarvelin.test --user=alice:secret \
    --userdb="$state/turndb" --pidfile="$state/turnserver.pid" --no-udp --no-tls --no-dtls \
    --no-udp-relay --no-cli --server-relay --log-file=stdout --simple-log \
    >"$state/turnserver.log" 2>&1 &
  echo $! >"$state/turnserver.daemon"
  for _ in $(seq 50); do
    if in_ns net ss -ltn 2>/dev/null | grep -q '198.51.103.10:3478 '; then return 0; fi
    sleep 0.1
  done
  echo "turnserver did not start:" >&2
  cat "$state/turnserver.log" >&2
  return 1
}

stop_daemon() {
  local file=$1
  [ -f "$file" ] || return 0
  kill "$(cat "$file")" 2>/dev/null || true
  for _ in $(seq 30); do
    kill -0 "$(cat "$file")" 2>/dev/null || break
    sleep 0.1
  done
}

up() {
  mkdir -p "$state"
  local names=(a ra net rb b)
  [ "$way" = provider ] && names+=(isp)
  for ns in "${names[@]}"; do
    ip netns add "$prefix-$ns"
    in_ns "$ns" ip link set lo up
  done
  cable a a0 192.168.1.2/24 ra ra-in 192.168.1.1/24
  cable b b0 192.168.2.2/24 rb rb-in 192.168.2.1/24
  cable rb rb-out 198.51.101.1/24 net net-b 198.51.101.254/24
  if [ "$way" = provider ]; then
    cable ra ra-out 100.64.0.2/24 isp isp-in 100.64.0.1/24
    cable isp isp-out 203.0.114.1/24 net net-a 203.0.114.254/24
    in_ns ra ip route add default via 100.64.0.1
    in_ns isp ip route add default via 203.0.114.254
    masquerade isp isp-out
  else
    cable ra ra-out 203.0.114.1/24 net net-a 203.0.114.254/24
    in_ns ra ip route add default via 203.0.114.254
  fi
  ipv6
  in_ns a ip route add default via 192.168.1.1
  in_ns b ip route add default via 192.168.2.1
  in_ns rb ip route add default via 198.51.101.254
  in_ns net sysctl -q -w net.ipv4.ip_forward=1
  masquerade ra ra-out
  masquerade rb rb-out
  if [ "$way" != closed ]; then
    miniupnpd_tables
    start_miniupnpd
  fi
  if command -v turnserver >/dev/null; then start_coturn; fi
}

down() {
  stop_daemon "$state/miniupnpd.daemon"
  stop_daemon "$state/turnserver.daemon"
  for ns in a ra net rb b isp; do
    ip netns del "$prefix-$ns" 2>/dev/null || true
  done
  rm -rf "$state"
}

case $action in
  up) down; up ;;
  down) down ;;
  relay-log) cat "$state/turnserver.log" ;;
  mappings) in_ns ra nft list chain inet miniupnpd prerouting_miniupnpd | grep -o 'dport [0-9]* .*' || true ;;
  *) echo "usage: $0 up|down|mappings|relay-log PREFIX [upnp|closed|provider]" >&2; exit 1 ;;
esac
