#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "net/socket_failure.h"

namespace tarvelin {

// What the toolkit's socket error means for the player: one mapping for the
// host's door and the joiner's dial.
SocketFailure FailureOf(QAbstractSocket::SocketError error);

// Connects the joiner to the host as the player typed it (ParseHostAddress):
// looks the name up and tries every address it has, in the resolver's order
// (IPv6 and IPv4 alike), one after the other. An address that neither
// answers nor refuses within kStaggerMilliseconds keeps trying while the next
// one starts, so one dead address (an IPv6 route that goes nowhere) costs
// the joiner a moment, not the system's long connect time-out; each attempt
// is given up after kAttemptMilliseconds. The first connection made wins and
// the other attempts are dropped.
//
// Reports once, through `connected` (the socket, now the receiver's, with
// this dialer as its parent until re-parented) or `failed`.
class HostDialer : public QObject {
 public:
  static constexpr int kStaggerMilliseconds = 1000;
  static constexpr int kAttemptMilliseconds = 4000;

  struct Handlers {
    std::function<void(QTcpSocket*)> connected;
    std::function<void(SocketFailure, const QString& text)> failed;
  };

  HostDialer(Handlers handlers, QObject* parent);
  ~HostDialer() override;

  // `typed` as in the host box; `defaultPort` when it names no port.
  void Dial(const QString& typed, std::uint16_t defaultPort);
  // The same for addresses known already, tried in this order.
  void DialAddresses(const QList<QHostAddress>& addresses, std::uint16_t port);

 private:
  struct Attempt {
    QTcpSocket* socket;
    QTimer* giveUp;
  };

  void Resolved(const QList<QHostAddress>& addresses, const QString& lookupError);
  void StartNext();
  void AttemptFailed(QTcpSocket* socket, SocketFailure failure, const QString& text);
  void Win(QTcpSocket* socket);
  void DropAttempts();
  void Fail(SocketFailure failure, const QString& text);

  Handlers handlers_;
  std::uint16_t port_ = 0;
  QList<QHostAddress> addresses_;
  qsizetype next_ = 0;
  std::vector<Attempt> attempts_;
  QTimer stagger_;
  int lookupId_ = -1;
  bool done_ = false;
  // The most telling failure so far: a refusal says more than a time-out.
  SocketFailure failure_ = SocketFailure::Other;
  QString failureText_;
};

}  // namespace tarvelin
