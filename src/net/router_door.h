#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "net/port_mapping.h"
#include "net/turn_relay.h"
#include "settings/relay_settings.h"

namespace tarvelin {

// A thread that runs the tasks given to it one after the other: the router
// talk blocks, and must never block the window. Every task is bounded, so
// the destructor, which runs what is queued and then joins, is too.
class BlockingWorker {
 public:
  BlockingWorker();
  ~BlockingWorker();
  BlockingWorker(const BlockingWorker&) = delete;
  BlockingWorker& operator=(const BlockingWorker&) = delete;
  void Post(std::function<void()> task);

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

// One place a friend may connect to, in the order most likely to work for a
// friend in another home (the LAN ones first, for a friend at the same
// router).
struct OfferedAddress {
  enum class Kind { LanName, Lan, Router, Ipv6, Relay };
  Kind kind;
  QString address;  // as the friend types it, with the port
  QString note;     // how it was got, e.g. "через роутер, UPnP"
};

// What the router ways answered, and what the player is told of it.
struct RouterAnswers {
  std::optional<MappingAttempt> natPmp;  // empty: no answer yet
  std::optional<MappingAttempt> upnp;
  bool mapped = false;  // a mapping is in force
  bool settled = false;  // every way answered, or the waiting time is over
};

// The router's outside address as the first way that told it says.
std::string ExternalAddressOf(const RouterAnswers& answers);
// Whether the mapped address can be offered: mapped, and the router's
// outside address is a public one.
bool MappedAddressUsable(const RouterAnswers& answers);
// Why no address from the Internet can be offered through the router, in
// the player's words; empty when it can, or while the ways still answer.
QString RouterReason(const RouterAnswers& answers);

// The host's door to the Internet: asks the router to forward the game's
// port (NAT-PMP and UPnP at once, on worker threads), renews the mapping
// while the game runs, removes it when the door closes, and checks the
// router's outside address. With a relay given it asks the TURN server for a
// relayed address at the same time, offered after all the others: every
// byte of the game then goes the long way round. `changed` is called on the owner's thread each
// time the list of addresses or reasons changes; `settled` once every way has
// answered or the waiting time has passed (kSettleMilliseconds).
class RouterDoor : public QObject {
 public:
  static constexpr int kSettleMilliseconds = 2000;
  static constexpr int kDefaultLeaseSeconds = 1200;

  explicit RouterDoor(QObject* parent = nullptr);
  // Removes what was opened (bounded by the router's answer time).
  ~RouterDoor() override;

  void SetLeaseSeconds(int seconds) { leaseSeconds_ = seconds; }
  void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  // Before Open: the TURN server to ask too, and who takes the callers that
  // come through it (the host's link).
  void SetRelay(RelaySettings relay) { relaySettings_ = std::move(relay); }
  void OnRelayedPeer(std::function<void(QTcpSocket*)> peer) { relayedPeer_ = std::move(peer); }

  // The addresses of this computer on its networks come at once; the router
  // ways answer later.
  void Open(std::uint16_t port);
  // Removes the router mapping and the pinhole now; the door stays shut.
  void Close();

  const std::vector<OfferedAddress>& Offered() const { return offered_; }
  // Why a way gave no address, in the player's words.
  const std::vector<QString>& Missing() const { return missing_; }
  // The router has answered, and so has the relay when there is one.
  bool Settled() const;
  // The mapping in force, if any (tests look at it).
  std::optional<PortMapping> Mapping() const { return mapping_; }
  const TurnRelay* Relay() const { return relay_.get(); }

 private:
  void AddLocalAddresses();
  void NatPmpAnswered(MappingAttempt attempt);
  void UpnpAnswered(MappingAttempt attempt);
  void PinholeAnswered(std::optional<Pinhole> pinhole, QString address);
  void Settle();
  // Runs on a worker: keeps a granted mapping for Close, or removes it at
  // once when the door has closed meanwhile.
  void GiveBackIfClosed(MappingAttempt& attempt);
  void Take(const MappingAttempt& attempt);
  void Renew();
  void Rebuild();
  void AddRelayLine(bool anyFromInternet);

  std::uint16_t port_ = 0;
  int leaseSeconds_ = kDefaultLeaseSeconds;
  std::function<void()> changed_;
  std::vector<OfferedAddress> local_;
  std::vector<OfferedAddress> offered_;
  std::vector<QString> missing_;
  RouterAnswers answers_;
  std::optional<PortMapping> mapping_;
  std::optional<Pinhole> pinhole_;
  std::vector<QString> globalIpv6_;
  bool pinholeAsked_ = false;
  bool settled_ = false;
  // What the routers granted, for Close; written by the workers.
  std::mutex grantedMutex_;
  std::vector<PortMapping> granted_;
  bool closed_ = false;  // guarded by grantedMutex_ on the workers' side
  RelaySettings relaySettings_;
  std::function<void(QTcpSocket*)> relayedPeer_;
  std::unique_ptr<TurnRelay> relay_;
  QTimer settleTimer_;
  QTimer renewTimer_;
  // Declared last: destroyed (joined) first, while the rest still exists.
  BlockingWorker natPmpWorker_;
  BlockingWorker upnpWorker_;
};

// The door's state as lines for the headless program and the log: one per
// address offered ("Адрес для друга: 203.0.113.7:21111 (через роутер, UPnP)")
// and one per reason ("Нет адреса: ...").
std::vector<QString> DoorLines(const RouterDoor& door);

}  // namespace tarvelin
