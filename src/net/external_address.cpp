/*
 * Reads dotted IPv4 text into a host-order number and sorts such a number into the kinds a
 * router's outside address can fall in. Ipv4FromText is strict: it wants exactly four decimal
 * parts separated by dots, each of one to three digits and at most 255, and nothing after them.
 */
#include "net/external_address.h"

#include <charconv>

namespace tarvelin {

std::optional<std::uint32_t> Ipv4FromText(std::string_view text) {
  std::uint32_t address = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at == end || *at != '.') return std::nullopt;
      ++at;
    }
    unsigned value = 0;
    const char* start = at;
    auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc() || next == start || next - start > 3 || value > 255) return std::nullopt;
    address = (address << 8) | value;
    at = next;
  }
  if (at != end) return std::nullopt;
  return address;
}

ExternalAddressKind ClassifyExternalIpv4(std::uint32_t address) {
  auto within = [address](std::uint32_t network, int bits) {
    const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
    return (address & mask) == network;
  };
  if (within(0x0A000000, 8) || within(0xAC100000, 12) || within(0xC0A80000, 16))
    return ExternalAddressKind::BehindNat;
  if (within(0x64400000, 10)) return ExternalAddressKind::SharedNat;
  if (within(0x00000000, 8) || within(0x7F000000, 8) || within(0xA9FE0000, 16) ||
      address >= 0xE0000000)
    return ExternalAddressKind::Unusable;
  return ExternalAddressKind::Public;
}

}  // namespace tarvelin
