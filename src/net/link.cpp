/*
 * Drives one peer connection through its states. On the host side, Listen hands callers to the
 * gate, whose callback adopts the named stream and passes its name message on first; on the joiner
 * side, a HostDialer produces the socket. Adopt routes the stream's messages to Receive and its
 * close to CloseDown, which signals only when leaving Connected. Write blocks by dispatching
 * events until every byte is sent.
 */
#include "net/link.h"

#include "net/codec.h"
#include "net/event_wait.h"
#include "net/inbox.h"

namespace tarvelin {

Link::Link(Variables& v, QObject* parent)
    : QObject(parent),
      v_(v),
      gate_(
          [this](MessageStream* stream, std::string name) {
            Adopt(stream);
            // The name message goes through Receive like any other, so it is size-checked and
            // reaches both MessageReceived and the inbox.
            Receive(std::move(name));
          },
          this) {}

Link::~Link() {
  // Handlers are cleared because the stream, a child of this object, is destroyed afterwards and
  // must not call back into a Link being torn down.
  if (stream_ != nullptr) stream_->SetHandlers({});
}

bool Link::Listen(std::uint16_t port, bool loopbackOnly) {
  if (!gate_.Listen(port, loopbackOnly, errorText_)) {
    failure_ = FailureOf(gate_.ServerError());
    state_ = State::Failed;
    return false;
  }
  port_ = gate_.Port();
  loopbackOnly_ = loopbackOnly;
  state_ = State::Listening;
  return true;
}

bool Link::ListenAgain() {
  DropConnection();
  return Listen(port_, loopbackOnly_);
}

void Link::DropConnection() {
  if (dialer_ != nullptr) {
    dialer_->deleteLater();  // its attempts go with it
    dialer_ = nullptr;
  }
  if (stream_ != nullptr) {
    stream_->SetHandlers({});
    stream_->Close();
    stream_->deleteLater();
    stream_ = nullptr;
  }
  flooded_ = false;
  errorText_.clear();
}

void Link::ConnectToHost(const QString& host, std::uint16_t port) {
  DropConnection();  // of an earlier attempt
  state_ = State::Connecting;
  HostDialer::Handlers handlers;
  handlers.connected = [this](QTcpSocket* socket) {
    dialer_->deleteLater();
    dialer_ = nullptr;
    Adopt(new MessageStream(socket, this));
  };
  handlers.failed = [this](SocketFailure failure, const QString& text) {
    // A report that arrives after the state has moved on from Connecting is ignored.
    if (state_ != State::Connecting) return;
    errorText_ = text;
    failure_ = failure;
    state_ = State::Failed;
  };
  dialer_ = new HostDialer(std::move(handlers), this);
  dialer_->Dial(host, port);
}

void Link::SetQuietTime(int milliseconds) {
  quietTime_ = milliseconds;
  gate_.SetQuietTime(milliseconds);
  if (stream_ != nullptr) stream_->SetQuietTime(milliseconds);
}

void Link::Adopt(MessageStream* stream) {
  stream->setParent(this);
  stream_ = stream;
  stream_->SetQuietTime(quietTime_);
  stream_->SetHandlers(
      {[this](std::string message) { Receive(std::move(message)); }, [this] { CloseDown(); }});
  state_ = State::Connected;
}

void Link::Receive(std::string message) {
  if (!InboxHasRoom(v_, message.size())) {
    // Far more than the game could ever leave waiting: a flood.
    flooded_ = true;
    stream_->Close();
    CloseDown();
    return;
  }
  // The signal is emitted before the append, so a listener sees the message before it lands in the
  // inbox.
  Q_EMIT MessageReceived(message);
  AppendToInbox(v_, std::move(message));
}

void Link::CloseDown() {
  if (state_ != State::Connected) return;
  state_ = State::Closed;
  Q_EMIT ConnectionClosed();
}

void Link::Close() {
  if (stream_ != nullptr) stream_->Close();
  CloseDown();
}

bool Link::Write(std::string_view message) {
  if (state_ != State::Connected) return false;
  QTcpSocket& socket = stream_->Socket();
  const std::string bytes = Utf8ToCp1251(message);
  const auto size = static_cast<qint64>(bytes.size());
  if (socket.write(bytes.data(), size) != size) return false;
  socket.flush();
  // A close during the wait sets Closed through CloseDown, which ends the loop, and the call then
  // returns false.
  while (state_ == State::Connected && socket.bytesToWrite() > 0) {
    WaitForEvents();
  }
  return state_ == State::Connected;
}

}  // namespace tarvelin
