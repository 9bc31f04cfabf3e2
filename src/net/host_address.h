#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelin {

// Where the joiner connects, as the player typed it into the host box or
// after "--join": a computer name, "name:port", an IPv4 address with or
// without ":port", an IPv6 address bare ("2001:db8::7"), in brackets
// ("[2001:db8::7]") or in brackets with a port ("[2001:db8::7]:21111").
// A bare IPv6 address never carries a port: its last group would be taken
// for one, so a port after an IPv6 address needs the brackets.
struct HostAddress {
  std::string host;  // a name or an address literal, without brackets
  std::uint16_t port = 0;
};

struct HostAddressParse {
  std::optional<HostAddress> address;  // empty when the text is not an address
  std::string error;                   // why, in Russian, when it is not
};

// Blanks around the text are dropped; `defaultPort` is used when the text
// names none.
HostAddressParse ParseHostAddress(std::string_view typed, std::uint16_t defaultPort);

// How an address is written for a player to type it: "name:port",
// "192.0.2.7:21111", "[2001:db8::7]:21111".
std::string HostAddressText(const HostAddress& address);

}  // namespace tarvelin
