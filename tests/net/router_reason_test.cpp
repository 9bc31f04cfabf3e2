/*
 * Checks how the router door turns the NAT-PMP and UPnP replies into a verdict for the player.
 * Answer and Silence build MappingAttempt values, and each row puts one attempt per way into a
 * RouterAnswers. MappedAddressUsable, RouterReason and ExternalAddressOf are then checked against
 * it. A way left as nullopt is still asking. settled says whether the asking is over, and only
 * then does a silent or refusing router get a reason.
 */
#include <gtest/gtest.h>

#include "net/router_door.h"

namespace tarvelin {
namespace {

// A router that replied with this external address. mapped gives it an empty PortMapping, enough
// to count as a mapping, and offline marks a router with no outside address of its own.
MappingAttempt Answer(const char* external, bool mapped, bool offline = false) {
  MappingAttempt attempt;
  attempt.routerAnswered = true;
  attempt.routerOffline = offline;
  attempt.externalAddress = external;
  if (mapped) attempt.mapping = PortMapping{};
  return attempt;
}

// An attempt with none of Answer's fields set: the way finished, but the router never answered.
MappingAttempt Silence() { return {}; }

TEST(RouterReason, WhatThePlayerIsTold) {
  const struct {
    const char* name;
    std::optional<MappingAttempt> natPmp;
    std::optional<MappingAttempt> upnp;
    bool settled;
    bool usable;
    // An empty start requires an empty reason; otherwise only the beginning is compared, so the
    // rest of the text may change freely.
    const char* reasonStart;  // "" no reason
  } rows[] = {
      {"mapped, public address", Answer("203.0.114.1", true), Silence(), true, true, ""},
      {"mapped by UPnP only", Silence(), Answer("203.0.114.1", true), true, true, ""},
      {"provider's shared NAT", Answer("100.64.0.2", true), Silence(), true, false,
       "Провайдер делит один адрес на многих абонентов"},
      {"shared NAT told before the other way answers", Answer("100.100.1.1", false), std::nullopt,
       false, false, "Провайдер делит один адрес на многих абонентов"},
      {"second router in front", Silence(), Answer("192.168.0.10", true), true, false,
       "Роутер подключен к Интернету через еще один роутер"},
      {"router without an outside address", Answer("", false, true), Answer("", false, true), true,
       false, "Роутер не разрешил открыть порт: у него нет своего адреса в Интернете"},
      {"router refuses", Answer("203.0.114.1", false), Silence(), true, false,
       "Роутер не разрешил открыть порт."},
      {"no router answers", Silence(), Silence(), true, false,
       "Роутер не разрешил открыть порт: он не отвечает на запросы UPnP и NAT-PMP"},
      {"still asking", std::nullopt, std::nullopt, false, false, ""},
      {"one way still asking", Silence(), std::nullopt, false, false, ""},
  };
  for (const auto& row : rows) {
    RouterAnswers answers;
    answers.natPmp = row.natPmp;
    answers.upnp = row.upnp;
    answers.settled = row.settled;
    // Derived from the rows rather than given as a column, so it always agrees with the attempts:
    // true when either way holds a mapping.
    answers.mapped = (row.natPmp && row.natPmp->mapping) || (row.upnp && row.upnp->mapping);
    EXPECT_EQ(MappedAddressUsable(answers), row.usable) << row.name;
    const QString reason = RouterReason(answers);
    if (*row.reasonStart == '\0') {
      EXPECT_TRUE(reason.isEmpty()) << row.name << ": " << reason.toStdString();
    } else {
      EXPECT_TRUE(reason.startsWith(QString::fromUtf8(row.reasonStart)))
          << row.name << ": " << reason.toStdString();
    }
  }
}

// With NAT-PMP silent, UPnP's address is used. Once NAT-PMP also tells an address, its address is
// returned instead, so NAT-PMP is asked first.
TEST(RouterReason, TheFirstWayThatToldTheAddressIsBelieved) {
  RouterAnswers answers;
  answers.natPmp = Silence();
  answers.upnp = Answer("203.0.114.1", false);
  EXPECT_EQ(ExternalAddressOf(answers), "203.0.114.1");
  answers.natPmp = Answer("100.64.9.9", false);
  EXPECT_EQ(ExternalAddressOf(answers), "100.64.9.9");
}

}  // namespace
}  // namespace tarvelin
