/*
 * Builds and reads the STUN and TURN messages, kept as raw bytes in std::string. Encode lays out
 * the header and the padded attributes, adds MESSAGE-INTEGRITY and FINGERPRINT on request, and
 * writes the length field last. WholeLength tells a stream reader how many bytes one message
 * takes. Decode splits those bytes into a Message whose attributes remember their offsets, so
 * IntegrityHolds and FingerprintHolds can recheck them against the same bytes. Encode and both
 * checks share CoveredBytes, which rewrites the header length as it stood when each trailer was
 * computed. The remaining helpers turn attribute values into addresses, error codes and 32-bit
 * numbers, and back.
 */
#include "net/stun_message.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <algorithm>

namespace tarvelin::stun {

namespace {

// The FINGERPRINT CRC is XORed with this both when it is written and when it is checked.
constexpr std::uint32_t kFingerprintXor = 0x5354554E;
// An HMAC-SHA1 is 20 bytes, and a MESSAGE-INTEGRITY value must be exactly that long.
constexpr std::size_t kIntegrityBytes = 20;

// Big-endian read; each char goes through uint8_t first so a byte of 0x80 or more is not
// sign-extended into the upper bits. The caller keeps at+1 (at+3 for Read32) inside bytes.
std::uint16_t Read16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) |
                                    static_cast<std::uint8_t>(bytes[at + 1]));
}

std::uint32_t Read32(std::string_view bytes, std::size_t at) {
  return (std::uint32_t{Read16(bytes, at)} << 16) | Read16(bytes, at + 2);
}

// Big-endian appends, the byte order every STUN field uses.
void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value >> 16));
  Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
}

// Overwrites two bytes in place; used to patch the header length once the total size is known.
void Set16(std::string& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<char>(value >> 8);
  out[at + 1] = static_cast<char>(value & 0xFF);
}

// Rounds up to a multiple of four: 5 gives 8, 8 stays 8, 0 stays 0.
std::size_t Padded(std::size_t length) { return (length + 3) / 4 * 4; }

// The message type packs the method's twelve bits around the two class bits.
std::uint16_t TypeOf(std::uint16_t method, Class kind) {
  const std::uint16_t classBits = kind == Class::Request      ? 0x000
                                  : kind == Class::Indication ? 0x010
                                  : kind == Class::Success    ? 0x100
                                                              : 0x110;
  // Method bits 4..6 move up one place and bits 7..11 up two, leaving bits 4 and 8 for the class.
  // Example: Allocate (0x003) as Success gives 0x0103, and as Error gives 0x0113.
  return static_cast<std::uint16_t>((method & 0x000F) | ((method & 0x0070) << 1) |
                                    ((method & 0x0F80) << 2) | classBits);
}

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    // Bitwise CRC-32 with the reflected polynomial; 0 - (crc & 1) is all ones only when the low
    // bit is set, so the polynomial is XORed in just then.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::string HmacSha1(std::string_view key, std::string_view data) {
  // Qt takes the message first and the key second; the result is the raw 20-byte MAC.
  const QByteArray mac = QMessageAuthenticationCode::hash(
      QByteArray(data.data(), static_cast<qsizetype>(data.size())),
      QByteArray(key.data(), static_cast<qsizetype>(key.size())), QCryptographicHash::Sha1);
  return mac.toStdString();
}

// The bytes before `offset` with the header's length saying the message
// ends `extra` bytes after it, as integrity and fingerprint are computed.
std::string CoveredBytes(std::string_view bytes, std::size_t offset, std::size_t extra) {
  std::string covered(bytes.substr(0, offset));
  // Example: an integrity header at offset 44 with extra 24 gives a length of 44 - 20 + 24 = 48,
  // as if the message ended right after MESSAGE-INTEGRITY, so a FINGERPRINT added later does not
  // change what was covered.
  Set16(covered, 2, static_cast<std::uint16_t>(offset - kHeaderBytes + extra));
  return covered;
}

}  // namespace

const std::string* Message::Find(std::uint16_t type) const {
  // Linear search; attributes of the same type after the first are never returned.
  for (const Attribute& attribute : attributes)
    if (attribute.type == type) return &attribute.value;
  return nullptr;
}

Message MakeRequest(Method method, const TransactionId& transaction) {
  Message message;
  message.method = static_cast<std::uint16_t>(method);
  message.kind = Class::Request;
  message.transaction = transaction;
  return message;
}

std::size_t WholeLength(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes) return 0;
  // The two top bits of every STUN message are zero, and the cookie is there.
  if ((static_cast<std::uint8_t>(bytes[0]) & 0xC0) != 0 || Read32(bytes, 4) != kMagicCookie) return 0;
  // The length counts only what follows the 20-byte header. Attributes are padded, so a length not
  // divisible by four is refused; a length of 24 gives 44.
  const std::size_t length = Read16(bytes, 2);
  if (length % 4 != 0) return 0;
  return kHeaderBytes + length;
}

std::optional<Message> Decode(std::string_view bytes) {
  const std::size_t whole = WholeLength(bytes);
  // Only exactly one message decodes: fewer or more bytes than the header promises give nothing.
  if (whole == 0 || whole != bytes.size()) return std::nullopt;
  Message message;
  const std::uint16_t type = Read16(bytes, 0);
  // Undoes TypeOf: 0x0113 gives method 3 and class bits 1 and 2, which is Error.
  message.method = static_cast<std::uint16_t>((type & 0x000F) | ((type >> 1) & 0x0070) |
                                              ((type >> 2) & 0x0F80));
  switch (((type >> 4) & 1) | ((type >> 7) & 2)) {
    case 0: message.kind = Class::Request; break;
    case 1: message.kind = Class::Indication; break;
    case 2: message.kind = Class::Success; break;
    default: message.kind = Class::Error; break;
  }
  // The transaction id fills bytes 8..19, after type, length and cookie.
  std::copy_n(bytes.begin() + 8, message.transaction.size(), message.transaction.begin());
  std::size_t at = kHeaderBytes;
  while (at < whole) {
    // Fewer than four bytes left cannot hold an attribute header.
    if (whole - at < 4) return std::nullopt;
    const std::uint16_t attributeType = Read16(bytes, at);
    const std::size_t length = Read16(bytes, at + 2);
    // The padded value must fit in what remains, so the loop ends exactly at whole and the substr
    // never reads past the message; padding bytes are skipped, not checked.
    if (Padded(length) > whole - at - 4) return std::nullopt;
    // at is this attribute's header offset, from which IntegrityHolds and FingerprintHolds rebuild
    // the covered bytes.
    message.attributes.push_back({attributeType, std::string(bytes.substr(at + 4, length)), at});
    at += 4 + Padded(length);
  }
  return message;
}

std::string ShortTermKey(std::string_view password) { return std::string(password); }

std::string LongTermKey(std::string_view user, std::string_view realm, std::string_view password) {
  std::string joined;
  // The long-term key is the raw 16-byte MD5 of user:realm:password, used directly as the HMAC
  // key.
  joined.append(user).append(":").append(realm).append(":").append(password);
  return QCryptographicHash::hash(QByteArrayView(joined.data(), static_cast<qsizetype>(joined.size())),
                                  QCryptographicHash::Md5)
      .toStdString();
}

std::string Encode(const Message& message, const std::string* key, bool fingerprint) {
  std::string out;
  Put16(out, TypeOf(message.method, message.kind));
  // Length placeholder, set at the end once every attribute is in.
  Put16(out, 0);
  Put32(out, kMagicCookie);
  out.append(message.transaction.begin(), message.transaction.end());
  for (const Attribute& attribute : message.attributes) {
    Put16(out, attribute.type);
    Put16(out, static_cast<std::uint16_t>(attribute.value.size()));
    out += attribute.value;
    // Zero padding; the attribute's length field above holds the unpadded size.
    out.append(Padded(attribute.value.size()) - attribute.value.size(), '\0');
  }
  if (key) {
    // The MAC covers everything so far, with the header length claiming that the 24-byte integrity
    // attribute already follows.
    const std::string mac = HmacSha1(*key, CoveredBytes(out, out.size(), 4 + kIntegrityBytes));
    Put16(out, attribute::kMessageIntegrity);
    Put16(out, static_cast<std::uint16_t>(kIntegrityBytes));
    out += mac;
  }
  if (fingerprint) {
    // The fingerprint also covers the integrity attribute; 8 is its own header plus its four-byte
    // value.
    const std::uint32_t crc = Crc32(CoveredBytes(out, out.size(), 8)) ^ kFingerprintXor;
    Put16(out, attribute::kFingerprint);
    Put16(out, 4);
    Put32(out, crc);
  }
  // The final length, which equals what CoveredBytes assumed for the last trailer.
  Set16(out, 2, static_cast<std::uint16_t>(out.size() - kHeaderBytes));
  return out;
}

bool IntegrityHolds(std::string_view bytes, const Message& decoded, std::string_view key) {
  // Only the first MESSAGE-INTEGRITY is checked, and a message with none fails.
  for (std::size_t i = 0; i < decoded.attributes.size(); ++i) {
    const Attribute& attribute = decoded.attributes[i];
    if (attribute.type != attribute::kMessageIntegrity) continue;
    if (attribute.value.size() != kIntegrityBytes) return false;
    // At most one attribute may follow it, and only FINGERPRINT. With attributes USERNAME, REALM,
    // NONCE, MESSAGE-INTEGRITY, FINGERPRINT, rest is 1 and the last one is FINGERPRINT, so the MAC
    // is checked.
    const std::size_t rest = decoded.attributes.size() - i - 1;
    if (rest > 1 || (rest == 1 && decoded.attributes.back().type != attribute::kFingerprint))
      return false;
    return HmacSha1(key, CoveredBytes(bytes, attribute.offset, 4 + kIntegrityBytes)) ==
           attribute.value;
  }
  return false;
}

bool FingerprintHolds(std::string_view bytes, const Message& decoded) {
  if (decoded.attributes.empty()) return false;
  const Attribute& last = decoded.attributes.back();
  if (last.type != attribute::kFingerprint || last.value.size() != 4) return false;
  // The stored value is read big-endian and compared with the recomputed CRC XOR the constant.
  return (Crc32(CoveredBytes(bytes, last.offset, 8)) ^ kFingerprintXor) == Read32(last.value, 0);
}

std::optional<TransportAddress> XorAddress(const std::string& value, const TransactionId& transaction) {
  if (value.size() < 4) return std::nullopt;
  TransportAddress address;
  // The port is XORed with the cookie's top 16 bits.
  address.port = static_cast<std::uint16_t>(Read16(value, 2) ^ (kMagicCookie >> 16));
  // The address is XORed with the cookie, and an IPv6 one with the
  // transaction id after it.
  std::array<std::uint8_t, 16> mask{0x21, 0x12, 0xA4, 0x42};
  std::copy(transaction.begin(), transaction.end(), mask.begin() + 4);
  // value[0] is reserved and ignored. Family 1 must be 8 bytes in all and family 2 must be 20; any
  // other combination gives nothing.
  const std::uint8_t family = static_cast<std::uint8_t>(value[1]);
  if (family == 0x01 && value.size() == 8) {
    address.host = QHostAddress(Read32(value, 4) ^ kMagicCookie);
    return address;
  }
  if (family == 0x02 && value.size() == 20) {
    Q_IPV6ADDR bytes;
    for (std::size_t i = 0; i < 16; ++i) bytes[i] = static_cast<quint8>(value[4 + i]) ^ mask[i];
    address.host = QHostAddress(bytes);
    return address;
  }
  return std::nullopt;
}

std::string XorAddressValue(const TransportAddress& address, const TransactionId& transaction) {
  std::string out;
  // Any host that is not IPv4 is written as IPv6.
  const bool v4 = address.host.protocol() == QAbstractSocket::IPv4Protocol;
  out.push_back('\0');
  out.push_back(v4 ? '\x01' : '\x02');
  Put16(out, static_cast<std::uint16_t>(address.port ^ (kMagicCookie >> 16)));
  if (v4) {
    Put32(out, address.host.toIPv4Address() ^ kMagicCookie);
    return out;
  }
  std::array<std::uint8_t, 16> mask{0x21, 0x12, 0xA4, 0x42};
  std::copy(transaction.begin(), transaction.end(), mask.begin() + 4);
  const Q_IPV6ADDR bytes = address.host.toIPv6Address();
  for (std::size_t i = 0; i < 16; ++i) out.push_back(static_cast<char>(bytes[i] ^ mask[i]));
  return out;
}

std::optional<ErrorCode> ErrorOf(const Message& message) {
  const std::string* value = message.Find(attribute::kErrorCode);
  if (!value || value->size() < 4) return std::nullopt;
  // The class is the low three bits of byte 2 and the number is byte 3: class 4 with number 38
  // gives 438. Classes outside 3..6 and numbers over 99 are refused.
  const int hundreds = static_cast<std::uint8_t>((*value)[2]) & 0x07;
  const int number = static_cast<std::uint8_t>((*value)[3]);
  if (hundreds < 3 || hundreds > 6 || number > 99) return std::nullopt;
  // The reason phrase is the rest of the value, taken unchecked.
  return ErrorCode{hundreds * 100 + number, value->substr(4)};
}

std::string Uint32Value(std::uint32_t value) {
  std::string out;
  Put32(out, value);
  return out;
}

std::optional<std::uint32_t> Uint32Of(const std::string* value) {
  if (!value || value->size() != 4) return std::nullopt;
  return Read32(*value, 0);
}

// The protocol number goes in the first byte, followed by three zero bytes.
std::string TcpTransportValue() { return Uint32Value(std::uint32_t{6} << 24); }

}  // namespace tarvelin::stun
