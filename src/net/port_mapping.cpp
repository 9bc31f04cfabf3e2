#include "net/port_mapping.h"

#include <arpa/inet.h>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>
#include <natpmp.h>
#include <sys/select.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace tarvelin {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kDescription[] = "Tarvelin";
constexpr int kUpnpOnlyPermanentLeases = 725;

// One NAT-PMP request and its answer, within the deadline. libnatpmp resends
// on its own schedule (250 ms, doubling); we wait on its socket with select
// and stop at the deadline, whatever it would do next.
int NatPmpAnswer(natpmp_t& natpmp, natpmpresp_t& response, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0) return NATPMP_TRYAGAIN;
    timeval timeout{};
    getnatpmprequesttimeout(&natpmp, &timeout);
    const auto wanted = std::chrono::seconds(timeout.tv_sec) + std::chrono::microseconds(timeout.tv_usec);
    const auto wait = std::clamp<std::chrono::microseconds>(
        std::chrono::duration_cast<std::chrono::microseconds>(wanted), std::chrono::microseconds(1000),
        left);
    timeout.tv_sec = static_cast<time_t>(wait.count() / 1000000);
    timeout.tv_usec = static_cast<suseconds_t>(wait.count() % 1000000);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(natpmp.s, &readable);
    select(natpmp.s + 1, &readable, nullptr, nullptr, &timeout);
    const int result = readnatpmpresponseorretry(&natpmp, &response);
    if (result != NATPMP_TRYAGAIN) return result;
  }
}

std::string NatPmpProblem(const char* what, int code) {
  return std::string("NAT-PMP ") + what + ": error " + std::to_string(code);
}

struct NatPmpSession {
  natpmp_t natpmp{};
  bool open = false;
  ~NatPmpSession() {
    if (open) closenatpmp(&natpmp);
  }
};

// NAT-PMP mapping or its removal (lifetime 0).
int NatPmpMap(std::uint16_t internalPort, std::uint16_t externalPort, int lifetime,
              Clock::time_point deadline, natpmpresp_t& response) {
  NatPmpSession session;
  int result = initnatpmp(&session.natpmp, 0, 0);
  if (result < 0) return result;
  session.open = true;
  result = sendnewportmappingrequest(&session.natpmp, NATPMP_PROTOCOL_TCP, internalPort,
                                     externalPort, static_cast<std::uint32_t>(lifetime));
  if (result < 0) return result;
  return NatPmpAnswer(session.natpmp, response, deadline);
}

// The IGD found on the local network, freed with the object.
struct Gateway {
  UPNPUrls urls{};
  IGDdatas data{};
  char lanAddress[64] = {};
  bool found = false;
  ~Gateway() {
    if (found) FreeUPNPUrls(&urls);
  }
};

// Discovery waits for answers for `delay`; the SOAP calls after it have
// miniupnpc's own short time-outs. miniupnpc's answer: 0 no gateway, 1 a
// connected one, 2 one that is not connected, 3 some other UPnP device.
int FindGateway(Gateway& gateway, Budget delay, std::string& problem, bool overIpv6 = false) {
  int error = 0;
  UPNPDev* devices = upnpDiscover(static_cast<int>(std::max<long>(delay.count(), 100)), nullptr,
                                  nullptr, UPNP_LOCAL_PORT_ANY, overIpv6 ? 1 : 0, 2, &error);
  if (devices == nullptr) {
    problem = "UPnP: no device answered the discovery";
    return 0;
  }
  const int found = UPNP_GetValidIGD(devices, &gateway.urls, &gateway.data, gateway.lanAddress,
                                     sizeof gateway.lanAddress);
  freeUPNPDevlist(devices);
  if (found == 0) {
    problem = "UPnP: no Internet gateway device";
    return 0;
  }
  gateway.found = true;
  if (found == 2) problem = "UPnP: the gateway is not connected";
  if (found == 3) problem = "UPnP: the device is no Internet gateway";
  return found;
}

std::string UpnpProblem(const char* what, int code) {
  const char* text = strupnperror(code);
  return std::string("UPnP ") + what + ": " + std::to_string(code) + (text ? std::string(" ") + text : "");
}

int UpnpAdd(const PortMapping& mapping, int leaseSeconds) {
  const std::string external = std::to_string(mapping.externalPort);
  const std::string internal = std::to_string(mapping.internalPort);
  const std::string lease = std::to_string(leaseSeconds);
  return UPNP_AddPortMapping(mapping.controlUrl.c_str(), mapping.serviceType.c_str(),
                             external.c_str(), internal.c_str(), mapping.internalClient.c_str(),
                             kDescription, "TCP", nullptr, lease.c_str());
}

}  // namespace

MappingAttempt MapWithNatPmp(std::uint16_t port, int leaseSeconds, Budget budget) {
  const auto deadline = Clock::now() + budget;
  MappingAttempt attempt;
  {
    NatPmpSession session;
    int result = initnatpmp(&session.natpmp, 0, 0);
    if (result < 0) {
      attempt.problem = NatPmpProblem("no gateway", result);
      return attempt;
    }
    session.open = true;
    natpmpresp_t response{};
    sendpublicaddressrequest(&session.natpmp);
    // Half the budget for the address: the mapping needs the other half.
    result = NatPmpAnswer(session.natpmp, response, Clock::now() + budget / 2);
    if (result < 0) {
      attempt.problem = result == NATPMP_TRYAGAIN ? "NAT-PMP: the router did not answer"
                                                  : NatPmpProblem("public address", result);
      // Only a NAT-PMP router gives these answers; the others are no answer.
      attempt.routerAnswered = result == NATPMP_ERR_NETWORKFAILURE ||
                               result == NATPMP_ERR_NOTAUTHORIZED ||
                               result == NATPMP_ERR_OUTOFRESOURCES;
      attempt.routerOffline = result == NATPMP_ERR_NETWORKFAILURE;
      return attempt;
    }
    attempt.routerAnswered = true;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &response.pnu.publicaddress.addr, text, sizeof text);
    if (std::string_view(text) == "0.0.0.0") {
      attempt.routerOffline = true;
      return attempt;
    }
    attempt.externalAddress = text;
  }
  natpmpresp_t response{};
  const int result = NatPmpMap(port, port, leaseSeconds, deadline, response);
  if (result < 0) {
    attempt.problem = NatPmpProblem("mapping refused", result);
    return attempt;
  }
  PortMapping mapping;
  mapping.method = PortMapping::Method::NatPmp;
  mapping.externalAddress = attempt.externalAddress;
  mapping.internalPort = response.pnu.newportmapping.privateport;
  mapping.externalPort = response.pnu.newportmapping.mappedpublicport;
  mapping.leaseSeconds = static_cast<int>(response.pnu.newportmapping.lifetime);
  attempt.mapping = mapping;
  return attempt;
}

MappingAttempt MapWithUpnp(std::uint16_t port, int leaseSeconds, Budget budget) {
  MappingAttempt attempt;
  Gateway gateway;
  // Most of the budget is the wait for the discovery's answers; a router on
  // the home network answers within a few milliseconds.
  const int found = FindGateway(gateway, budget * 3 / 5, attempt.problem);
  if (found == 0 || found == 3) return attempt;
  attempt.routerAnswered = true;
  char external[40] = {};
  if (UPNP_GetExternalIPAddress(gateway.urls.controlURL, gateway.data.first.servicetype,
                                external) == UPNPCOMMAND_SUCCESS &&
      std::string_view(external) != "0.0.0.0")
    attempt.externalAddress = external;
  if (found == 2) {
    attempt.routerOffline = true;
    return attempt;
  }
  PortMapping mapping;
  mapping.method = PortMapping::Method::Upnp;
  mapping.externalAddress = attempt.externalAddress;
  mapping.externalPort = port;
  mapping.internalPort = port;
  mapping.controlUrl = gateway.urls.controlURL;
  mapping.serviceType = gateway.data.first.servicetype;
  mapping.internalClient = gateway.lanAddress;
  mapping.leaseSeconds = leaseSeconds;
  int result = UpnpAdd(mapping, leaseSeconds);
  if (result == kUpnpOnlyPermanentLeases) {
    // Such a router keeps a mapping until it is removed; the program removes
    // it at the end, but a crash leaves it open.
    mapping.leaseSeconds = 0;
    result = UpnpAdd(mapping, 0);
  }
  if (result != UPNPCOMMAND_SUCCESS) {
    attempt.problem = UpnpProblem("AddPortMapping", result);
    return attempt;
  }
  attempt.mapping = mapping;
  return attempt;
}

bool RenewMapping(PortMapping& mapping, Budget budget) {
  if (mapping.method == PortMapping::Method::Upnp)
    return UpnpAdd(mapping, mapping.leaseSeconds) == UPNPCOMMAND_SUCCESS;
  natpmpresp_t response{};
  if (NatPmpMap(mapping.internalPort, mapping.externalPort, mapping.leaseSeconds,
                Clock::now() + budget, response) < 0)
    return false;
  mapping.externalPort = response.pnu.newportmapping.mappedpublicport;
  return true;
}

void RemoveMapping(const PortMapping& mapping, Budget budget) {
  if (mapping.method == PortMapping::Method::Upnp) {
    const std::string external = std::to_string(mapping.externalPort);
    UPNP_DeletePortMapping(mapping.controlUrl.c_str(), mapping.serviceType.c_str(),
                           external.c_str(), "TCP", nullptr);
    return;
  }
  natpmpresp_t response{};
  NatPmpMap(mapping.internalPort, 0, 0, Clock::now() + budget, response);
}

std::optional<Pinhole> OpenIpv6Pinhole(const std::string& address, std::uint16_t port,
                                       int leaseSeconds, Budget budget, std::string& problem) {
  // Asked over IPv6 first: a router in secure mode opens a pinhole only for
  // the address the request comes from (miniupnpd refuses one asked for
  // over IPv4). Over IPv4 when the router does not answer over IPv6.
  Gateway overIpv6;
  Gateway overIpv4;
  Gateway* found = &overIpv6;
  if (FindGateway(overIpv6, budget * 2 / 5, problem, true) != 1) {
    found = &overIpv4;
    if (FindGateway(overIpv4, budget * 2 / 5, problem) != 1) return std::nullopt;
  }
  Gateway& gateway = *found;
  if (gateway.urls.controlURL_6FC == nullptr || gateway.urls.controlURL_6FC[0] == '\0' ||
      gateway.data.IPv6FC.servicetype[0] == '\0') {
    problem = "UPnP: the gateway has no IPv6 firewall control";
    return std::nullopt;
  }
  Pinhole pinhole{{}, gateway.urls.controlURL_6FC, gateway.data.IPv6FC.servicetype};
  const std::string internalPort = std::to_string(port);
  const std::string lease = std::to_string(std::max(leaseSeconds, 1));
  char uniqueId[8] = {};
  // Any remote host and port: the joiner's address is not known in advance.
  const int result = UPNP_AddPinhole(pinhole.controlUrl.c_str(), pinhole.serviceType.c_str(), "",
                                     "0", address.c_str(), internalPort.c_str(), "6", lease.c_str(),
                                     uniqueId);
  if (result != UPNPCOMMAND_SUCCESS) {
    problem = UpnpProblem("AddPinhole", result);
    return std::nullopt;
  }
  pinhole.uniqueId = uniqueId;
  return pinhole;
}

void ClosePinhole(const Pinhole& pinhole) {
  UPNP_DeletePinhole(pinhole.controlUrl.c_str(), pinhole.serviceType.c_str(),
                     pinhole.uniqueId.c_str());
}

}  // namespace tarvelin
