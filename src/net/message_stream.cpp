#include "net/message_stream.h"

#include "net/codec.h"
#include "net/keepalive.h"

namespace tarvelin {

MessageStream::MessageStream(QTcpSocket* socket, QObject* parent)
    : QObject(parent), socket_(socket), quiet_(this) {
  socket_->setParent(this);
  socket_->setReadBufferSize(kReadBufferBytes);
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  WatchForSilentLink(*socket_);
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMilliseconds);
  connect(&quiet_, &QTimer::timeout, this, &MessageStream::EndOfQuiet);
  connect(socket_, &QTcpSocket::readyRead, this, &MessageStream::ReadArrival);
  connect(socket_, &QTcpSocket::disconnected, this, &MessageStream::OnGone);
  connect(socket_, &QTcpSocket::errorOccurred, this, &MessageStream::OnGone);
  // Bytes may have come with the connection itself.
  if (socket_->bytesAvailable() > 0) QTimer::singleShot(0, this, &MessageStream::ReadArrival);
}

MessageStream::~MessageStream() {
  // The socket goes with this object; nothing it says on its way out matters.
  socket_->disconnect(this);
}

void MessageStream::Close() {
  if (!open_) return;
  open_ = false;
  quiet_.stop();
  socket_->disconnect(this);
  socket_->abort();
}

void MessageStream::ReadArrival() {
  while (open_ && socket_->bytesAvailable() > 0) {
    const QByteArray bytes = socket_->read(kReadBufferBytes);
    for (std::string& message : splitter_.Feed(
             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
      if (!open_) return;
      HandOver(message);
    }
  }
  if (!open_) return;
  if (splitter_.AwaitsQuietLine()) {
    quiet_.start();  // restarted by every arrival: the time runs from the last byte
  } else {
    quiet_.stop();
  }
}

void MessageStream::HandOver(const std::string& bytes) {
  if (handlers_.message) handlers_.message(Cp1251ToUtf8(bytes));
}

void MessageStream::EndOfQuiet() {
  if (!open_) return;
  if (std::optional<std::string> text = splitter_.Flush()) HandOver(*text);
}

void MessageStream::OnGone() {
  if (!open_) return;
  // Whatever the peer sent before it went is handed over first, so a side
  // that learns of the close has every message of the peer.
  ReadArrival();
  EndOfQuiet();
  if (!open_) return;
  open_ = false;
  quiet_.stop();
  socket_->disconnect(this);
  if (handlers_.closed) handlers_.closed();
}

}  // namespace tarvelin
