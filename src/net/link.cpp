#include "net/link.h"

#include <QHostAddress>

#include "net/codec.h"
#include "net/event_wait.h"
#include "net/inbox.h"

namespace tarvelin {

namespace {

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

}  // namespace

Link::Link(Variables& v, QObject* parent) : QObject(parent), v_(v), settle_(this) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &Link::FlushPending);
}

Link::~Link() {
  // The socket goes with this object; nothing it says on its way out matters.
  if (socket_ != nullptr) {
    socket_->disconnect(this);
  }
}

bool Link::Listen(std::uint16_t port) {
  server_ = new QTcpServer(this);
  connect(server_, &QTcpServer::newConnection, this, &Link::Accept);
  if (!server_->listen(QHostAddress::Any, port)) {
    errorText_ = server_->errorString();
    failure_ = FailureOf(server_->serverError());
    state_ = State::Failed;
    delete server_;
    server_ = nullptr;
    return false;
  }
  port_ = server_->serverPort();
  state_ = State::Listening;
  return true;
}

std::uint16_t Link::ListeningPort() const { return port_; }

void Link::ConnectToHost(const QString& host, std::uint16_t port) {
  auto* socket = new QTcpSocket(this);
  AdoptSocket(socket);
  state_ = State::Connecting;
  connect(socket, &QTcpSocket::connected, this, [this] {
    state_ = State::Connected;
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  });
  socket->connectToHost(host, port);
}

void Link::Accept() {
  while (QTcpSocket* incoming = server_->nextPendingConnection()) {
    if (socket_ != nullptr) {
      // One peer per game: anybody after the first is turned away.
      incoming->abort();
      incoming->deleteLater();
      continue;
    }
    // Stop listening at once, so a second joiner's connect is refused.
    server_->close();
    AdoptSocket(incoming);
    state_ = State::Connected;
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  }
}

void Link::AdoptSocket(QTcpSocket* socket) {
  socket->setParent(this);
  socket_ = socket;
  connect(socket, &QTcpSocket::readyRead, this, &Link::ReadArrival);
  connect(socket, &QTcpSocket::disconnected, this, &Link::OnDisconnected);
  connect(socket, &QTcpSocket::errorOccurred, this, &Link::OnError);
}

void Link::ReadArrival() {
  const QByteArray bytes = socket_->readAll();
  if (bytes.isEmpty()) {
    return;
  }
  for (const std::string& message : splitter_.Feed(
           std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    AppendToInbox(v_, Cp1251ToUtf8(message));
  }
  if (splitter_.HasPending()) {
    settle_.start();  // restarted by every arrival: the time runs from the last byte
  } else {
    settle_.stop();
  }
}

void Link::FlushPending() {
  settle_.stop();
  if (std::optional<std::string> message = splitter_.Flush()) {
    AppendToInbox(v_, Cp1251ToUtf8(*message));
  }
}

void Link::OnDisconnected() { CloseDown(); }

void Link::OnError(QAbstractSocket::SocketError error) {
  if (state_ == State::Connected) {
    // The peer went away or the line broke: the same as a close.
    CloseDown();
    return;
  }
  if (state_ == State::Connecting || state_ == State::Listening) {
    errorText_ = socket_ != nullptr ? socket_->errorString() : server_->errorString();
    failure_ = FailureOf(error);
    state_ = State::Failed;
  }
}

void Link::CloseDown() {
  if (state_ != State::Connected) {
    return;
  }
  // Whatever the peer sent before it went reaches the inbox first, so a side
  // that sees IsClosed has every message of the peer.
  ReadArrival();
  FlushPending();
  state_ = State::Closed;
}

bool Link::Write(std::string_view message) {
  if (state_ != State::Connected) {
    return false;
  }
  const std::string bytes = Utf8ToCp1251(message);
  const auto size = static_cast<qint64>(bytes.size());
  if (socket_->write(bytes.data(), size) != size) {
    return false;
  }
  socket_->flush();
  while (state_ == State::Connected && socket_->bytesToWrite() > 0) {
    WaitForEvents();
  }
  return state_ == State::Connected;
}

}  // namespace tarvelin
