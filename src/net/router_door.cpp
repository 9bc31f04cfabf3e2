#include "net/router_door.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

#include "net/external_address.h"
#include "net/host_address.h"

namespace tarvelin {

namespace {

// The router answers within milliseconds on a home network; this is what
// each way may take of the time the player waits for the first address.
constexpr Budget kAskBudget{1800};
// Removing at the end: the lease covers a router that does not answer.
constexpr Budget kRemoveBudget{1000};

QString AddressWithPort(const QString& host, std::uint16_t port) {
  return QString::fromStdString(HostAddressText({host.toStdString(), port}));
}

QString MethodName(PortMapping::Method method) {
  return method == PortMapping::Method::NatPmp ? QStringLiteral("NAT-PMP")
                                               : QStringLiteral("UPnP");
}

}  // namespace

BlockingWorker::BlockingWorker() : thread_([this] { Run(); }) {}

BlockingWorker::~BlockingWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BlockingWorker::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void BlockingWorker::Run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // What was queued before the end still runs: the removals are queued last.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

RouterDoor::RouterDoor(QObject* parent) : QObject(parent) {
  settleTimer_.setSingleShot(true);
  connect(&settleTimer_, &QTimer::timeout, this, [this] { Settle(); });
  connect(&renewTimer_, &QTimer::timeout, this, [this] { Renew(); });
}

RouterDoor::~RouterDoor() { Close(); }

void RouterDoor::Open(std::uint16_t port) {
  port_ = port;
  AddLocalAddresses();
  const int lease = leaseSeconds_;
  // Beside each other: either may be the one the router speaks.
  natPmpWorker_.Post([this, port, lease] {
    MappingAttempt attempt = MapWithNatPmp(port, lease, kAskBudget);
    GiveBackIfClosed(attempt);
    QMetaObject::invokeMethod(this, [this, attempt] { NatPmpAnswered(attempt); },
                              Qt::QueuedConnection);
  });
  upnpWorker_.Post([this, port, lease] {
    MappingAttempt attempt = MapWithUpnp(port, lease, kAskBudget);
    GiveBackIfClosed(attempt);
    QMetaObject::invokeMethod(this, [this, attempt] { UpnpAnswered(attempt); },
                              Qt::QueuedConnection);
  });
  for (const QString& address : globalIpv6_) {
    upnpWorker_.Post([this, address, port, lease] {
      std::string problem;
      std::optional<Pinhole> pinhole =
          OpenIpv6Pinhole(address.toStdString(), port, lease, kAskBudget, problem);
      QMetaObject::invokeMethod(this, [this, pinhole, address] { PinholeAnswered(pinhole, address); },
                                Qt::QueuedConnection);
    });
    break;  // one pinhole: the first address is the one offered first
  }
  if (relaySettings_.Configured()) {
    relay_ = std::make_unique<TurnRelay>(relaySettings_);
    relay_->OnChanged([this] { Rebuild(); });
    relay_->OnPeer([this](QTcpSocket* socket) {
      if (relayedPeer_) {
        relayedPeer_(socket);
      } else {
        socket->abort();
        socket->deleteLater();
      }
    });
    relay_->Start();
  }
  settleTimer_.start(kSettleMilliseconds);
  Rebuild();
}

bool RouterDoor::Settled() const {
  return settled_ && (!relay_ || relay_->CurrentState() != TurnRelay::State::Asking);
}

void RouterDoor::GiveBackIfClosed(MappingAttempt& attempt) {
  if (!attempt.mapping) return;
  std::lock_guard lock(grantedMutex_);
  if (!closed_) {
    granted_.push_back(*attempt.mapping);
    return;
  }
  // The door closed while the router was still being asked (the game ended
  // at once): nobody else will remove this mapping.
  RemoveMapping(*attempt.mapping, kRemoveBudget);
  attempt.mapping.reset();
}

void RouterDoor::AddLocalAddresses() {
  local_.clear();
  globalIpv6_.clear();
  local_.push_back({OfferedAddress::Kind::LanName, AddressWithPort(QHostInfo::localHostName(), port_),
                    QStringLiteral("имя компьютера в локальной сети")});
  std::vector<OfferedAddress> ipv6;
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (address.isLoopback() || address.isLinkLocal()) continue;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
      local_.push_back({OfferedAddress::Kind::Lan, AddressWithPort(address.toString(), port_),
                        QStringLiteral("в локальной сети")});
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol && address.isGlobal() &&
               !address.isUniqueLocalUnicast()) {
      const QString text = address.toString();
      globalIpv6_.push_back(text);
      ipv6.push_back({OfferedAddress::Kind::Ipv6, AddressWithPort(text, port_),
                      QStringLiteral("IPv6, из Интернета")});
    }
  }
  local_.insert(local_.end(), ipv6.begin(), ipv6.end());
}

void RouterDoor::NatPmpAnswered(MappingAttempt attempt) {
  answers_.natPmp = std::move(attempt);
  Take(*answers_.natPmp);
  if (answers_.upnp) Settle();
  Rebuild();
}

void RouterDoor::UpnpAnswered(MappingAttempt attempt) {
  answers_.upnp = std::move(attempt);
  Take(*answers_.upnp);
  if (answers_.natPmp) Settle();
  Rebuild();
}

void RouterDoor::Take(const MappingAttempt& attempt) {
  // The first way that got a mapping is the one offered and renewed; a
  // second one (both ways granted it) stays until the door closes.
  if (!attempt.mapping || mapping_ || closed_) return;
  mapping_ = attempt.mapping;
  // Renewed at half the lease, as NAT-PMP asks; a router that keeps
  // mappings for good needs no renewal.
  if (mapping_->leaseSeconds > 0)
    renewTimer_.start(std::max(mapping_->leaseSeconds / 2, 5) * 1000);
}

void RouterDoor::Renew() {
  if (!mapping_) return;
  PortMapping mapping = *mapping_;
  BlockingWorker& worker =
      mapping.method == PortMapping::Method::NatPmp ? natPmpWorker_ : upnpWorker_;
  worker.Post([this, mapping]() mutable {
    const bool renewed = RenewMapping(mapping, kAskBudget);
    QMetaObject::invokeMethod(
        this,
        [this, renewed, mapping] {
          // Closed meanwhile; or refused, and tried again at the next turn
          // while the old lease still runs.
          if (!mapping_ || !renewed) return;
          mapping_ = mapping;
          Rebuild();
        },
        Qt::QueuedConnection);
  });
}

void RouterDoor::PinholeAnswered(std::optional<Pinhole> pinhole, QString) {
  pinholeAsked_ = true;
  if (pinhole) pinhole_ = std::move(pinhole);
  Rebuild();
}

void RouterDoor::Settle() {
  if (settled_) return;
  settled_ = true;
  settleTimer_.stop();
  Rebuild();
}

void RouterDoor::Close() {
  // The relayed address is given back with the router's door.
  if (relay_) relay_->Release();
  renewTimer_.stop();
  mapping_.reset();
  std::vector<PortMapping> granted;
  {
    std::lock_guard lock(grantedMutex_);
    closed_ = true;
    granted.swap(granted_);
  }
  // Every mapping a router granted, also one whose answer has not reached
  // this thread yet, and a second one when both ways granted one.
  for (const PortMapping& mapping : granted) {
    BlockingWorker& worker =
        mapping.method == PortMapping::Method::NatPmp ? natPmpWorker_ : upnpWorker_;
    worker.Post([mapping] { RemoveMapping(mapping, kRemoveBudget); });
  }
  if (pinhole_) {
    const Pinhole pinhole = *pinhole_;
    upnpWorker_.Post([pinhole] { ClosePinhole(pinhole); });
    pinhole_.reset();
  }
}

void RouterDoor::Rebuild() {
  offered_.clear();
  missing_.clear();
  answers_.mapped = mapping_.has_value();
  answers_.settled = settled_;
  // The LAN name and addresses first; a global IPv6 address goes after the
  // router's, which works for more friends.
  for (const OfferedAddress& address : local_)
    if (address.kind != OfferedAddress::Kind::Ipv6) offered_.push_back(address);
  if (MappedAddressUsable(answers_)) {
    offered_.push_back(
        {OfferedAddress::Kind::Router,
         AddressWithPort(QString::fromStdString(ExternalAddressOf(answers_)), mapping_->externalPort),
         QStringLiteral("через роутер, ") + MethodName(mapping_->method)});
  }
  const QString reason = RouterReason(answers_);
  if (!reason.isEmpty()) missing_.push_back(reason);
  bool anyIpv6 = false;
  for (const OfferedAddress& address : local_) {
    if (address.kind != OfferedAddress::Kind::Ipv6) continue;
    anyIpv6 = true;
    OfferedAddress shown = address;
    if (pinhole_) shown.note += QStringLiteral(", роутер открыл вход");
    offered_.push_back(shown);
  }
  if (!anyIpv6 && settled_)
    missing_.push_back(QStringLiteral("У этого компьютера нет адреса IPv6 в Интернете."));
  AddRelayLine(anyIpv6 || MappedAddressUsable(answers_));
  if (changed_) changed_();
}

void RouterDoor::AddRelayLine(bool anyFromInternet) {
  if (!relay_) {
    // Said only where it matters: nothing else reaches this computer.
    if (settled_ && !anyFromInternet)
      missing_.push_back(QStringLiteral(
          "Сервер-посредник (TURN) не задан: через него друг подключится, даже когда роутер не "
          "помогает."));
    return;
  }
  switch (relay_->CurrentState()) {
    case TurnRelay::State::Allocated:
      offered_.push_back({OfferedAddress::Kind::Relay, relay_->RelayedAddress(),
                          QStringLiteral("через сервер-посредник")});
      return;
    case TurnRelay::State::Failed:
      missing_.push_back(relay_->Problem());
      return;
    default:
      return;
  }
}

std::string ExternalAddressOf(const RouterAnswers& answers) {
  for (const auto* attempt : {&answers.natPmp, &answers.upnp})
    if (*attempt && !(*attempt)->externalAddress.empty()) return (*attempt)->externalAddress;
  return {};
}

namespace {

std::optional<ExternalAddressKind> ExternalKind(const RouterAnswers& answers) {
  const auto address = Ipv4FromText(ExternalAddressOf(answers));
  if (!address) return std::nullopt;
  return ClassifyExternalIpv4(*address);
}

}  // namespace

bool MappedAddressUsable(const RouterAnswers& answers) {
  return answers.mapped && ExternalKind(answers) == ExternalAddressKind::Public;
}

QString RouterReason(const RouterAnswers& answers) {
  // What the router's own outside address says comes first: it holds
  // whatever the router did with the port.
  const auto kind = ExternalKind(answers);
  if (kind == ExternalAddressKind::SharedNat)
    return QStringLiteral(
        "Провайдер делит один адрес на многих абонентов: из Интернета до этого компьютера не "
        "достучаться, даже когда роутер открывает порт.");
  if (kind == ExternalAddressKind::BehindNat)
    return QStringLiteral(
        "Роутер подключен к Интернету через еще один роутер: открытый на нем порт из Интернета "
        "не виден.");
  if (MappedAddressUsable(answers) || !answers.settled) return {};
  auto any = [&answers](bool MappingAttempt::*flag) {
    return (answers.natPmp && (*answers.natPmp).*flag) || (answers.upnp && (*answers.upnp).*flag);
  };
  if (any(&MappingAttempt::routerOffline))
    return QStringLiteral(
        "Роутер не разрешил открыть порт: у него нет своего адреса в Интернете. Так бывает, когда "
        "провайдер делит один адрес на многих абонентов или перед роутером стоит еще один роутер.");
  if (any(&MappingAttempt::routerAnswered)) return QStringLiteral("Роутер не разрешил открыть порт.");
  return QStringLiteral(
      "Роутер не разрешил открыть порт: он не отвечает на запросы UPnP и NAT-PMP (они могут быть "
      "выключены в его настройках).");
}

std::vector<QString> DoorLines(const RouterDoor& door) {
  std::vector<QString> lines;
  for (const OfferedAddress& address : door.Offered())
    lines.push_back(QStringLiteral("Адрес для друга: ") + address.address + QStringLiteral(" (") +
                    address.note + QStringLiteral(")"));
  for (const QString& reason : door.Missing()) lines.push_back(QStringLiteral("Нет адреса: ") + reason);
  return lines;
}

}  // namespace tarvelin
