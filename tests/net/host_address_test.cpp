/*
 * Checks ParseHostAddress on typed host text against a default port of 21111. The inputs cover
 * names, IPv4 and IPv6 with or without a port, and the refusals that must carry an error text. A
 * bare IPv6 address takes the default port because its colons cannot mark one; a port after IPv6
 * needs brackets. HostAddressText is checked to write text that parses back to the same host and
 * port.
 */
#include "net/host_address.h"

#include <gtest/gtest.h>

namespace tarvelin {
namespace {

// One accepted input and the host and port it must yield.
struct Typed {
  const char* text;
  const char* host;
  std::uint16_t port;
};

class HostAddressForm : public testing::TestWithParam<Typed> {};

TEST_P(HostAddressForm, GivesHostAndPort) {
  const Typed& row = GetParam();
  // 21111 is the port used when the text gives none.
  const HostAddressParse parse = ParseHostAddress(row.text, 21111);
  ASSERT_TRUE(parse.address.has_value()) << row.text << ": " << parse.error;
  EXPECT_EQ(parse.address->host, row.host) << row.text;
  EXPECT_EQ(parse.address->port, row.port) << row.text;
}

// Blanks around the text are trimmed, non-ASCII names pass and a zone suffix after % stays part of
// the host.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, HostAddressForm,
    testing::Values(Typed{"vasya-pc", "vasya-pc", 21111}, Typed{"vasya-pc:5000", "vasya-pc", 5000},
                    Typed{"  vasya.example.org:21112 ", "vasya.example.org", 21112},
                    Typed{"дача", "дача", 21111}, Typed{"203.0.113.7", "203.0.113.7", 21111},
                    Typed{"203.0.113.7:40000", "203.0.113.7", 40000},
                    Typed{"2001:db8::7", "2001:db8::7", 21111}, Typed{"::1", "::1", 21111},
                    Typed{"[2001:db8::7]", "2001:db8::7", 21111},
                    Typed{"[2001:db8::7]:65535", "2001:db8::7", 65535},
                    Typed{"[::ffff:192.0.2.1]:1", "::ffff:192.0.2.1", 1},
                    Typed{"fe80::1%eth0", "fe80::1%eth0", 21111},
                    Typed{"[fe80::1%eth0]:7", "fe80::1%eth0", 7}));

class HostAddressRefused : public testing::TestWithParam<const char*> {};

TEST_P(HostAddressRefused, SaysWhy) {
  const HostAddressParse parse = ParseHostAddress(GetParam(), 21111);
  EXPECT_FALSE(parse.address.has_value()) << GetParam() << " gave " << parse.address->host;
  EXPECT_FALSE(parse.error.empty()) << GetParam();
}

// Refused inputs: empty or blank text, ports that are empty, zero, above 65535 or not plain
// digits, a missing host, an inner blank, a scheme, unbalanced or empty brackets, a name in
// brackets, bad IPv6 digits and an empty zone.
INSTANTIATE_TEST_SUITE_P(
    BadText, HostAddressRefused,
    testing::Values("", "   ", "vasya-pc:", "vasya-pc:0", "vasya-pc:65536", "vasya-pc:12a",
                    "vasya-pc:+5", ":21111", "vasya pc", "http://vasya-pc", "[2001:db8::7",
                    "[2001:db8::7]21111", "[2001:db8::7]:", "[vasya-pc]:21111",
                    "2001:db8::7:zz", "fe80::1%", "[]"));

TEST(HostAddressText, WritesWhatTheParserReadsBack) {
  // IPv6 hosts are written in brackets so that the port after them can be told apart.
  const struct {
    HostAddress address;
    const char* text;
  } rows[] = {{{"vasya-pc", 21111}, "vasya-pc:21111"},
              {{"198.51.100.2", 40000}, "198.51.100.2:40000"},
              {{"2001:db8::7", 21111}, "[2001:db8::7]:21111"}};
  for (const auto& row : rows) {
    EXPECT_EQ(HostAddressText(row.address), row.text);
    // A default port of 1 matches no row, so an equal port proves it was read from the text.
    const HostAddressParse back = ParseHostAddress(HostAddressText(row.address), 1);
    ASSERT_TRUE(back.address.has_value()) << row.text;
    EXPECT_EQ(back.address->host, row.address.host);
    EXPECT_EQ(back.address->port, row.address.port);
  }
}

}  // namespace
}  // namespace tarvelin
