/*
 * Connects to a host by trying its addresses as staggered, overlapping attempts and reports the
 * outcome once. Dial parses the typed text, skips the lookup for a literal address, and otherwise
 * resolves the name; either way Resolved runs from the event loop and starts the first attempt.
 * Each attempt is a socket with its own give-up timer, and the stagger timer or a failed attempt
 * starts the next address. done_ guards every report: the first connection calls Win, which drops
 * the rest, and a failure ends the dial only when no address is left and no attempt is pending.
 */
#include "net/host_dialer.h"

#include <QHostInfo>

#include "net/host_address.h"

namespace tarvelin {

// Four errors get their own kind; every other error maps to Other.
SocketFailure FailureOf(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return SocketFailure::Refused;
    case QAbstractSocket::HostNotFoundError:
      return SocketFailure::HostNotFound;
    case QAbstractSocket::RemoteHostClosedError:
      return SocketFailure::Reset;
    case QAbstractSocket::AddressInUseError:
      return SocketFailure::PortTaken;
    default:
      return SocketFailure::Other;
  }
}

HostDialer::HostDialer(Handlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {
  // Fires once per start; its timeout starts the next address while the current one is still
  // trying.
  stagger_.setSingleShot(true);
  stagger_.setInterval(kStaggerMilliseconds);
  connect(&stagger_, &QTimer::timeout, this, [this] { StartNext(); });
}

HostDialer::~HostDialer() {
  // A lookup still pending (id not -1) is abandoned together with the dialer.
  if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
}

void HostDialer::Dial(const QString& typed, std::uint16_t defaultPort) {
  const HostAddressParse parse = ParseHostAddress(typed.toStdString(), defaultPort);
  if (!parse.address) {
    // Reported from the event loop, as every other outcome is.
    const QString why = QString::fromStdString(parse.error);
    QTimer::singleShot(0, this, [this, why] { Fail(SocketFailure::HostNotFound, why); });
    return;
  }
  port_ = parse.address->port;
  const QString host = QString::fromStdString(parse.address->host);
  QHostAddress literal;
  if (literal.setAddress(host)) {
    QTimer::singleShot(0, this, [this, literal] { Resolved({literal}, {}); });
    return;
  }
  lookupId_ = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
    // Cleared first: the lookup is over, so the destructor must not abort it.
    lookupId_ = -1;
    Resolved(info.addresses(), info.error() == QHostInfo::NoError ? QString() : info.errorString());
  });
}

void HostDialer::DialAddresses(const QList<QHostAddress>& addresses, std::uint16_t port) {
  port_ = port;
  QTimer::singleShot(0, this, [this, addresses] { Resolved(addresses, {}); });
}

void HostDialer::Resolved(const QList<QHostAddress>& addresses, const QString& lookupError) {
  if (addresses.isEmpty()) {
    // An empty list fails with the resolver's text, or with a generic text when the resolver gave
    // none.
    Fail(SocketFailure::HostNotFound,
         lookupError.isEmpty() ? QStringLiteral("Host not found") : lookupError);
    return;
  }
  addresses_ = addresses;
  StartNext();
}

void HostDialer::StartNext() {
  if (done_ || next_ >= addresses_.size()) return;
  auto* socket = new QTcpSocket(this);
  // The socket is the timer's parent, so deleting the socket deletes its timer too.
  auto* giveUp = new QTimer(socket);
  giveUp->setSingleShot(true);
  attempts_.push_back({socket, giveUp});
  connect(socket, &QTcpSocket::connected, this, [this, socket] { Win(socket); });
  connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError e) {
    AttemptFailed(socket, FailureOf(e), socket->errorString());
  });
  connect(giveUp, &QTimer::timeout, this, [this, socket] {
    AttemptFailed(socket, SocketFailure::Other, QStringLiteral("Connection timed out"));
  });
  giveUp->start(kAttemptMilliseconds);
  socket->connectToHost(addresses_[next_++], port_);
  // next_ has already moved past the address in use; the stagger runs only when another address is
  // left.
  if (next_ < addresses_.size()) stagger_.start();
}

void HostDialer::AttemptFailed(QTcpSocket* socket, SocketFailure failure, const QString& text) {
  if (done_) return;
  // The first failure text is kept unless a refusal comes later: a time-out followed by a refusal
  // is reported as Refused.
  if (failureText_.isEmpty() || failure == SocketFailure::Refused) {
    failure_ = failure;
    failureText_ = text;
  }
  // The attempt is forgotten and the socket cut off from this dialer before the abort, so its
  // later signals cannot reach AttemptFailed again.
  std::erase_if(attempts_, [socket](const Attempt& a) { return a.socket == socket; });
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
  // With addresses left, the next one starts now. With none left, the dial fails only once every
  // other attempt has ended too.
  if (next_ < addresses_.size()) {
    // No need to wait out the stagger: this one has answered.
    stagger_.stop();
    StartNext();
  } else if (attempts_.empty()) {
    Fail(failure_, failureText_);
  }
}

void HostDialer::Win(QTcpSocket* socket) {
  if (done_) return;
  done_ = true;
  stagger_.stop();
  for (const Attempt& attempt : attempts_) {
    // Only the winner's give-up timer is deleted, so it cannot time out the kept socket, which is
    // handed over.
    if (attempt.socket == socket) delete attempt.giveUp;
  }
  std::erase_if(attempts_, [socket](const Attempt& a) { return a.socket == socket; });
  socket->disconnect(this);
  DropAttempts();
  // A handler may be empty and is then skipped.
  if (handlers_.connected) handlers_.connected(socket);
}

void HostDialer::DropAttempts() {
  for (const Attempt& attempt : attempts_) {
    attempt.socket->disconnect(this);
    attempt.socket->abort();
    attempt.socket->deleteLater();
  }
  attempts_.clear();
}

void HostDialer::Fail(SocketFailure failure, const QString& text) {
  if (done_) return;
  done_ = true;
  stagger_.stop();
  DropAttempts();
  if (handlers_.failed) handlers_.failed(failure, text);
}

}  // namespace tarvelin
