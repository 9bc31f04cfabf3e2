#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelin {

// What the outside address a router reports says about reaching it.
enum class ExternalAddressKind {
  Public,     // reachable from the Internet: the mapped port is a door
  BehindNat,  // 10/8, 172.16/12, 192.168/16: the router itself sits behind another one
  SharedNat,  // 100.64/10: the provider shares one address among many subscribers
  Unusable,   // 0/8, 127/8, 169.254/16, multicast and above: the router does not know
};

// "203.0.113.7" as a number in host order; empty for anything else.
std::optional<std::uint32_t> Ipv4FromText(std::string_view text);

ExternalAddressKind ClassifyExternalIpv4(std::uint32_t address);

}  // namespace tarvelin
