#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvelin {

// Asking the home router to forward the game's TCP port, by NAT-PMP
// (libnatpmp) or UPnP-IGD (libminiupnpc). Each call blocks its thread for at
// most about its budget (the libraries' own retries run for minutes; they are
// cut short here), so the callers run them on worker threads. Mappings are
// asked for with a lease: a program that dies without removing its mapping
// leaves the port open only until the lease runs out.
struct PortMapping {
  enum class Method { NatPmp, Upnp };
  Method method = Method::NatPmp;
  std::string externalAddress;  // as the router reports it; may be empty
  std::uint16_t externalPort = 0;
  std::uint16_t internalPort = 0;
  int leaseSeconds = 0;  // 0: the router only keeps mappings for good
  // UPnP: where to renew and remove it.
  std::string controlUrl;
  std::string serviceType;
  std::string internalClient;
};

struct MappingAttempt {
  std::optional<PortMapping> mapping;
  // The router's outside address, when it told it, even without a mapping.
  std::string externalAddress;
  // A router of this kind answered at all.
  bool routerAnswered = false;
  // It answered that it has no address of its own on the Internet (NAT-PMP
  // "network failure", an IGD that is not connected): it sits behind
  // another NAT, the provider's or a second router's.
  bool routerOffline = false;
  // What went wrong, for the log (English, the libraries' own words).
  std::string problem;
};

using Budget = std::chrono::milliseconds;

MappingAttempt MapWithNatPmp(std::uint16_t port, int leaseSeconds, Budget budget);
MappingAttempt MapWithUpnp(std::uint16_t port, int leaseSeconds, Budget budget);

// Asks again for the same mapping (its lease starts afresh); false when the
// router no longer grants it.
bool RenewMapping(PortMapping& mapping, Budget budget);

// Removes the mapping; the lease covers a router that does not answer.
void RemoveMapping(const PortMapping& mapping, Budget budget);

// UPnP IGDv2: opens the firewall of the router for inbound IPv6 TCP to
// `address`:`port`; the pinhole's id, or empty when the router has no such
// service or refuses.
struct Pinhole {
  std::string uniqueId;
  std::string controlUrl;
  std::string serviceType;
};
std::optional<Pinhole> OpenIpv6Pinhole(const std::string& address, std::uint16_t port,
                                       int leaseSeconds, Budget budget, std::string& problem);
void ClosePinhole(const Pinhole& pinhole);

}  // namespace tarvelin
