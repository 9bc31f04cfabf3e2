#pragma once

#include <QHostAddress>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin::stun {

// The few STUN messages (RFC 5389) and their TURN methods (RFC 5766, with
// TCP allocations from RFC 6062) the host needs to ask a standard relay for
// an address. Bytes are kept in std::string, as they go over the socket.
//
// A message: 20 bytes of header (type, length of what follows, the magic
// cookie, a 12-byte transaction id), then attributes, each a type, a length
// and a value padded to a multiple of four bytes.

inline constexpr std::uint32_t kMagicCookie = 0x2112A442;
inline constexpr std::size_t kHeaderBytes = 20;

enum class Method : std::uint16_t {
  Allocate = 0x003,
  Refresh = 0x004,
  CreatePermission = 0x008,
  ConnectionBind = 0x00B,
  ConnectionAttempt = 0x00C,
};

enum class Class { Request, Indication, Success, Error };

namespace attribute {
inline constexpr std::uint16_t kUsername = 0x0006;
inline constexpr std::uint16_t kMessageIntegrity = 0x0008;
inline constexpr std::uint16_t kErrorCode = 0x0009;
inline constexpr std::uint16_t kLifetime = 0x000D;
inline constexpr std::uint16_t kXorPeerAddress = 0x0012;
inline constexpr std::uint16_t kRealm = 0x0014;
inline constexpr std::uint16_t kNonce = 0x0015;
inline constexpr std::uint16_t kXorRelayedAddress = 0x0016;
inline constexpr std::uint16_t kRequestedTransport = 0x0019;
inline constexpr std::uint16_t kXorMappedAddress = 0x0020;
inline constexpr std::uint16_t kConnectionId = 0x002A;
inline constexpr std::uint16_t kSoftware = 0x8022;
inline constexpr std::uint16_t kFingerprint = 0x8028;
}  // namespace attribute

using TransactionId = std::array<std::uint8_t, 12>;

struct Attribute {
  std::uint16_t type = 0;
  std::string value;
  // Where its header starts in the decoded bytes (integrity covers what is
  // before it).
  std::size_t offset = 0;
};

struct Message {
  std::uint16_t method = 0;
  Class kind = Class::Request;
  TransactionId transaction{};
  std::vector<Attribute> attributes;

  // The first attribute of the type; nullptr when there is none.
  const std::string* Find(std::uint16_t type) const;
  void Add(std::uint16_t type, std::string value) { attributes.push_back({type, std::move(value), 0}); }
};

Message MakeRequest(Method method, const TransactionId& transaction);

// The whole message's length once its header has come; 0 while fewer than
// 20 bytes are there or when they are no STUN header (the caller drops the
// connection then).
std::size_t WholeLength(std::string_view bytes);

// Checks the header and that the attributes fill the length exactly; empty
// for anything else.
std::optional<Message> Decode(std::string_view bytes);

// The key of MESSAGE-INTEGRITY: the password itself (short-term), or
// MD5(user ":" realm ":" password) with the long-term credentials a TURN
// server asks for.
std::string ShortTermKey(std::string_view password);
std::string LongTermKey(std::string_view user, std::string_view realm, std::string_view password);

// The attributes in order; MESSAGE-INTEGRITY under `key` when it is given,
// then FINGERPRINT when asked for.
std::string Encode(const Message& message, const std::string* key, bool fingerprint);

// Whether the decoded `bytes` carry a MESSAGE-INTEGRITY that holds under
// `key` (anything after it but FINGERPRINT makes it fail, as the standard
// says nothing after it counts).
bool IntegrityHolds(std::string_view bytes, const Message& decoded, std::string_view key);
// Whether the FINGERPRINT attribute, last in the message, holds.
bool FingerprintHolds(std::string_view bytes, const Message& decoded);

struct TransportAddress {
  QHostAddress host;
  std::uint16_t port = 0;
};

// XOR-MAPPED-ADDRESS, XOR-PEER-ADDRESS, XOR-RELAYED-ADDRESS.
std::optional<TransportAddress> XorAddress(const std::string& value, const TransactionId& transaction);
std::string XorAddressValue(const TransportAddress& address, const TransactionId& transaction);

struct ErrorCode {
  int code = 0;  // 300..699
  std::string reason;
};
std::optional<ErrorCode> ErrorOf(const Message& message);

std::string Uint32Value(std::uint32_t value);
std::optional<std::uint32_t> Uint32Of(const std::string* value);

// REQUESTED-TRANSPORT for TCP (protocol number 6, RFC 6062).
std::string TcpTransportValue();

}  // namespace tarvelin::stun
