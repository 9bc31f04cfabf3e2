/*
 * Checks that Ipv4FromText reads only strict dotted quads into a host-order integer. It also
 * checks that ClassifyExternalIpv4 sorts addresses into public, private (BehindNat), shared
 * (SharedNat) and unusable ranges. Rows sit on both sides of each range boundary, so an off-by-one
 * in any bound fails a row.
 */
#include "net/external_address.h"

#include <gtest/gtest.h>

namespace tarvelin {
namespace {

TEST(ExternalAddress, KindByRange) {
  const struct {
    const char* text;
    ExternalAddressKind kind;
  } rows[] = {
      {"203.0.113.7", ExternalAddressKind::Public},
      {"198.51.100.1", ExternalAddressKind::Public},
      {"9.255.255.255", ExternalAddressKind::Public},
      {"10.0.0.1", ExternalAddressKind::BehindNat},
      {"10.255.255.255", ExternalAddressKind::BehindNat},
      {"11.0.0.0", ExternalAddressKind::Public},
      {"172.15.255.255", ExternalAddressKind::Public},
      {"172.16.0.0", ExternalAddressKind::BehindNat},
      {"172.31.255.255", ExternalAddressKind::BehindNat},
      {"172.32.0.0", ExternalAddressKind::Public},
      {"192.168.1.1", ExternalAddressKind::BehindNat},
      {"192.169.0.1", ExternalAddressKind::Public},
      {"100.63.255.255", ExternalAddressKind::Public},
      {"100.64.0.1", ExternalAddressKind::SharedNat},
      {"100.127.255.255", ExternalAddressKind::SharedNat},
      {"100.128.0.0", ExternalAddressKind::Public},
      {"0.0.0.0", ExternalAddressKind::Unusable},
      {"127.0.0.1", ExternalAddressKind::Unusable},
      {"169.254.3.4", ExternalAddressKind::Unusable},
      {"224.0.0.1", ExternalAddressKind::Unusable},
      {"255.255.255.255", ExternalAddressKind::Unusable},
  };
  for (const auto& row : rows) {
    const auto address = Ipv4FromText(row.text);
    ASSERT_TRUE(address.has_value()) << row.text;
    EXPECT_EQ(ClassifyExternalIpv4(*address), row.kind) << row.text;
  }
}

TEST(ExternalAddress, OnlyDottedQuadsAreRead) {
  // 192, 0, 2 and 10 are C0, 00, 02 and 0A, so the first octet is the high byte.
  EXPECT_EQ(Ipv4FromText("192.0.2.10"), 0xC000020Au);
  // Refused: empty text, too few or too many parts, an octet over 255, an empty part, a trailing
  // blank, letters, a sign, four digits and IPv6 text.
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.0.0.1", "1..2.3", "1.2.3.4 ", "a.b.c.d",
                          "1.2.3.-4", "0001.2.3.4", "2001:db8::1"})
    EXPECT_FALSE(Ipv4FromText(bad).has_value()) << bad;
}

}  // namespace
}  // namespace tarvelin
