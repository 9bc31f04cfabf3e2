/*
 * Checks the STUN message code against fixed byte samples and against its own output. Decode turns
 * raw bytes into a Message. IntegrityHolds and FingerprintHolds then need both the original bytes
 * and that decoded Message, because they check what was actually received. Encode goes the other
 * way, from a Message to bytes, taking an optional key and a flag. The TURN cases build messages
 * with MakeRequest and Add, encode them and decode them again; further cases cover XOR-mapped
 * addresses, error codes and malformed input.
 */
#include "net/stun_message.h"

#include <gtest/gtest.h>

namespace tarvelin::stun {
namespace {

// Builds the string one value per byte, so the zero bytes in the samples stay in the string
// instead of ending it as they would in a C string.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string out;
  for (unsigned value : values) out.push_back(static_cast<char>(value));
  return out;
}

// The test vectors of RFC 5769.
const std::string kSampleRequest = Bytes({
    0x00, 0x01, 0x00, 0x58, 0x21, 0x12, 0xa4, 0x42, 0xb7, 0xe7, 0xa7, 0x01, 0xbc, 0x34, 0xd6, 0x86,
    0xfa, 0x87, 0xdf, 0xae, 0x80, 0x22, 0x00, 0x10, 0x53, 0x54, 0x55, 0x4e, 0x20, 0x74, 0x65, 0x73,
    0x74, 0x20, 0x63, 0x6c, 0x69, 0x65, 0x6e, 0x74, 0x00, 0x24, 0x00, 0x04, 0x6e, 0x00, 0x01, 0xff,
    0x80, 0x29, 0x00, 0x08, 0x93, 0x2f, 0xf9, 0xb1, 0x51, 0x26, 0x3b, 0x36, 0x00, 0x06, 0x00, 0x09,
    0x65, 0x76, 0x74, 0x6a, 0x3a, 0x68, 0x36, 0x76, 0x59, 0x20, 0x20, 0x20, 0x00, 0x08, 0x00, 0x14,
    0x9a, 0xea, 0xa7, 0x0c, 0xbf, 0xd8, 0xcb, 0x56, 0x78, 0x1e, 0xf2, 0xb5, 0xb2, 0xd3, 0xf2, 0x49,
    0xc1, 0xb5, 0x71, 0xa2, 0x80, 0x28, 0x00, 0x04, 0xe5, 0x7a, 0x3b, 0xcf,
});
const std::string kIpv4Response = Bytes({
    0x01, 0x01, 0x00, 0x3c, 0x21, 0x12, 0xa4, 0x42, 0xb7, 0xe7, 0xa7, 0x01, 0xbc, 0x34, 0xd6, 0x86,
    0xfa, 0x87, 0xdf, 0xae, 0x80, 0x22, 0x00, 0x0b, 0x74, 0x65, 0x73, 0x74, 0x20, 0x76, 0x65, 0x63,
    0x74, 0x6f, 0x72, 0x20, 0x00, 0x20, 0x00, 0x08, 0x00, 0x01, 0xa1, 0x47, 0xe1, 0x12, 0xa6, 0x43,
    0x00, 0x08, 0x00, 0x14, 0x2b, 0x91, 0xf5, 0x99, 0xfd, 0x9e, 0x90, 0xc3, 0x8c, 0x74, 0x89, 0xf9,
    0x2a, 0xf9, 0xba, 0x53, 0xf0, 0x6b, 0xe7, 0xd7, 0x80, 0x28, 0x00, 0x04, 0xc0, 0x7d, 0x4c, 0x96,
});
const std::string kIpv6Response = Bytes({
    0x01, 0x01, 0x00, 0x48, 0x21, 0x12, 0xa4, 0x42, 0xb7, 0xe7, 0xa7, 0x01, 0xbc, 0x34, 0xd6, 0x86,
    0xfa, 0x87, 0xdf, 0xae, 0x80, 0x22, 0x00, 0x0b, 0x74, 0x65, 0x73, 0x74, 0x20, 0x76, 0x65, 0x63,
    0x74, 0x6f, 0x72, 0x20, 0x00, 0x20, 0x00, 0x14, 0x00, 0x02, 0xa1, 0x47, 0x01, 0x13, 0xa9, 0xfa,
    0xa5, 0xd3, 0xf1, 0x79, 0xbc, 0x25, 0xf4, 0xb5, 0xbe, 0xd2, 0xb9, 0xd9, 0x00, 0x08, 0x00, 0x14,
    0xa3, 0x82, 0x95, 0x4e, 0x4b, 0xe6, 0x7b, 0xf1, 0x17, 0x84, 0xc9, 0x7c, 0x82, 0x92, 0xc2, 0x75,
    0xbf, 0xe3, 0xed, 0x41, 0x80, 0x28, 0x00, 0x04, 0xc8, 0xfb, 0x0b, 0x4c,
});
const std::string kLongTermRequest = Bytes({
    0x00, 0x01, 0x00, 0x60, 0x21, 0x12, 0xa4, 0x42, 0x78, 0xad, 0x34, 0x33, 0xc6, 0xad, 0x72, 0xc0,
    0x29, 0xda, 0x41, 0x2e, 0x00, 0x06, 0x00, 0x12, 0xe3, 0x83, 0x9e, 0xe3, 0x83, 0x88, 0xe3, 0x83,
    0xaa, 0xe3, 0x83, 0x83, 0xe3, 0x82, 0xaf, 0xe3, 0x82, 0xb9, 0x00, 0x00, 0x00, 0x15, 0x00, 0x1c,
    0x66, 0x2f, 0x2f, 0x34, 0x39, 0x39, 0x6b, 0x39, 0x35, 0x34, 0x64, 0x36, 0x4f, 0x4c, 0x33, 0x34,
    0x6f, 0x4c, 0x39, 0x46, 0x53, 0x54, 0x76, 0x79, 0x36, 0x34, 0x73, 0x41, 0x00, 0x14, 0x00, 0x0b,
    0x65, 0x78, 0x61, 0x6d, 0x70, 0x6c, 0x65, 0x2e, 0x6f, 0x72, 0x67, 0x00, 0x00, 0x08, 0x00, 0x14,
    0xf6, 0x70, 0x24, 0x65, 0x6d, 0xd6, 0x4a, 0x3e, 0x02, 0xb8, 0xe0, 0x71, 0x2e, 0x85, 0xc9, 0xa2,
    0x8c, 0xa8, 0x96, 0x66,
});
const std::string kShortTermPassword = "VOgYmcXo6WrTqBz/QlBxDz";
// Must equal, byte for byte, the user name carried inside kLongTermRequest: both the long-term key
// and the re-encoded request at the end of LongTermRequestEncodesToTheSample depend on it.
const std::string kLongTermUser = "\xe3\x83\x9e\xe3\x83\x88\xe3\x83\xaa\xe3\x83\x83\xe3\x82\xaf\xe3\x82\xb9";

TEST(StunMessage, SampleMessagesCheckOut) {
  // The rows refer to the sample strings by reference instead of copying them; the attribute count
  // is how many attributes each sample holds.
  const struct {
    const char* name;
    const std::string& bytes;
    Class kind;
    std::size_t attributes;
  } rows[] = {
      {"request", kSampleRequest, Class::Request, 6},
      {"IPv4 response", kIpv4Response, Class::Success, 4},
      {"IPv6 response", kIpv6Response, Class::Success, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The message length in the header must cover the whole sample, e.g. 108 bytes for the
    // request.
    EXPECT_EQ(WholeLength(row.bytes), row.bytes.size());
    const auto message = Decode(row.bytes);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->method, 0x001);  // Binding
    EXPECT_EQ(message->kind, row.kind);
    EXPECT_EQ(message->attributes.size(), row.attributes);
    EXPECT_TRUE(IntegrityHolds(row.bytes, *message, ShortTermKey(kShortTermPassword)));
    // This password differs from the right one only in the case of its last letter, so the check
    // must compare keys exactly.
    EXPECT_FALSE(IntegrityHolds(row.bytes, *message, ShortTermKey("VOkJxbRl1RmTxUk/WvJxBT")));
    EXPECT_TRUE(FingerprintHolds(row.bytes, *message));
  }
}

TEST(StunMessage, AnyChangedByteBreaksIntegrityAndFingerprint) {
  // Every byte the integrity covers: the header, the transaction, each value.
  for (std::size_t at = 0; at < kSampleRequest.size() - 8; ++at) {
    if (at == 2 || at == 3) continue;  // the length: the message no longer decodes at all
    std::string changed = kSampleRequest;
    // Only the lowest bit of the byte is flipped; any change that Decode still accepts must fail
    // both checks.
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    const auto message = Decode(changed);
    // Some flips make Decode refuse the bytes outright (for example in the cookie), and then there
    // is nothing left to check.
    if (!message) continue;
    EXPECT_FALSE(IntegrityHolds(changed, *message, kShortTermPassword)) << "byte " << at;
    EXPECT_FALSE(FingerprintHolds(changed, *message)) << "byte " << at;
  }
}

TEST(StunMessage, MappedAddressesOfTheResponses) {
  const struct {
    const std::string& bytes;
    const char* host;
  } rows[] = {{kIpv4Response, "192.0.2.1"}, {kIpv6Response, "2001:db8:1234:5678:11:2233:4455:6677"}};
  for (const auto& row : rows) {
    const auto message = Decode(row.bytes);
    ASSERT_TRUE(message.has_value());
    const std::string* value = message->Find(attribute::kXorMappedAddress);
    ASSERT_NE(value, nullptr);
    // The transaction is needed because, for IPv6, the address is XORed with the magic cookie
    // followed by the transaction ID, not with the cookie alone.
    const auto address = XorAddress(*value, message->transaction);
    ASSERT_TRUE(address.has_value()) << row.host;
    EXPECT_EQ(address->host, QHostAddress(QString::fromLatin1(row.host)));
    EXPECT_EQ(address->port, 32853);
    // Encoding the decoded address again must give back the attribute's exact value bytes.
    EXPECT_EQ(XorAddressValue(*address, message->transaction), *value) << row.host;
  }
}

TEST(StunMessage, LongTermRequestEncodesToTheSample) {
  const auto decoded = Decode(kLongTermRequest);
  ASSERT_TRUE(decoded.has_value());
  const std::string key = LongTermKey(kLongTermUser, "example.org", "TheMatrIX");
  EXPECT_TRUE(IntegrityHolds(kLongTermRequest, *decoded, key));

  // The transaction is reused from the sample and the attributes are added in the sample's order;
  // the output is compared byte for byte, so either change would break the match.
  Message request = MakeRequest(static_cast<Method>(0x001), decoded->transaction);
  request.Add(attribute::kUsername, kLongTermUser);
  request.Add(attribute::kNonce, "f//499k954d6OL34oL9FSTvy64sA");
  request.Add(attribute::kRealm, "example.org");
  // Byte equality also forces Encode to pad each value to four bytes, e.g. the 11-byte realm gets
  // one zero byte. The flag is false here, unlike the TURN round trip, which then checks the
  // fingerprint.
  EXPECT_EQ(Encode(request, &key, false), kLongTermRequest);
}

TEST(StunMessage, EncodedTurnMessagesDecodeAgain) {
  const TransactionId id{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const struct {
    Method method;
    Class kind;
    // The class bits sit at bits 4 and 8 of the method. For example, Allocate 0x003 as an error
    // sets both: 0x0003|0x0010|0x0100 = 0x0113. Refresh 0x004 as a success sets only bit 8:
    // 0x0104.
    unsigned type;  // on the wire
  } rows[] = {
      {Method::Allocate, Class::Request, 0x0003},
      {Method::Allocate, Class::Error, 0x0113},
      {Method::Refresh, Class::Success, 0x0104},
      {Method::ConnectionBind, Class::Request, 0x000B},
      {Method::ConnectionAttempt, Class::Indication, 0x001C},
  };
  for (const auto& row : rows) {
    Message message = MakeRequest(row.method, id);
    // MakeRequest sets the request class; overwriting kind lets one builder produce every class.
    message.kind = row.kind;
    message.Add(attribute::kLifetime, Uint32Value(600));
    const std::string key = "k";
    const std::string bytes = Encode(message, &key, true);
    // The type is the first two bytes, read big-endian.
    EXPECT_EQ((static_cast<unsigned>(static_cast<std::uint8_t>(bytes[0])) << 8) |
                  static_cast<std::uint8_t>(bytes[1]),
              row.type);
    const auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->method, static_cast<std::uint16_t>(row.method));
    EXPECT_EQ(decoded->kind, row.kind);
    EXPECT_EQ(decoded->transaction, id);
    EXPECT_EQ(Uint32Of(decoded->Find(attribute::kLifetime)), 600u);
    EXPECT_TRUE(IntegrityHolds(bytes, *decoded, key));
    EXPECT_TRUE(FingerprintHolds(bytes, *decoded));
  }
}

TEST(StunMessage, MalformedBytesAreRefused) {
  std::string badCookie = kIpv4Response;
  // Byte 5 is the second byte of the magic cookie.
  badCookie[5] = '\x13';
  std::string oddLength = kIpv4Response;
  // 0x3b is 59, which is not a multiple of four.
  oddLength[3] = '\x3b';
  std::string overrun = kIpv4Response;
  overrun[23] = '\x3c';  // SOFTWARE says it runs past the end
  std::string topBits = kIpv4Response;
  // 0x41 sets the second-highest bit of the type; STUN types must keep their two top bits clear.
  topBits[0] = '\x41';
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"header cut short", kIpv4Response.substr(0, 19)},
      {"body cut short", kIpv4Response.substr(0, kIpv4Response.size() - 4)},
      {"longer than it says", kIpv4Response + std::string(4, '\0')},
      {"not the cookie", badCookie},
      {"length not in fours", oddLength},
      {"attribute past the end", overrun},
      {"not a STUN type", topBits},
  };
  for (const auto& row : rows) EXPECT_FALSE(Decode(row.bytes).has_value()) << row.name;
}

TEST(StunMessage, ErrorCodeIsRead) {
  Message message = MakeRequest(Method::Allocate, {});
  message.kind = Class::Error;
  // The third and fourth bytes are the class and the number: 4 and 38 make 438.
  message.Add(attribute::kErrorCode, Bytes({0, 0, 4, 38}) + "Stale Nonce");
  const auto error = ErrorOf(message);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 438);
  EXPECT_EQ(error->reason, "Stale Nonce");
  // front() is the error code, the only attribute. A number of 100 is outside 0–99, so the code is
  // refused.
  message.attributes.front().value = Bytes({0, 0, 4, 100});
  EXPECT_FALSE(ErrorOf(message).has_value());
}

}  // namespace
}  // namespace tarvelin::stun
