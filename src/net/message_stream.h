#pragma once

#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <string>

#include "net/splitter.h"

namespace tarvelin {

// The messages of one TCP connection. Takes the connected socket, reads its
// bytes, cuts them into messages (StreamSplitter) and hands each one over,
// decoded from Windows-1251, as soon as it is whole; a name, a chat text or
// an open-ended value at the end once the line has been quiet for the quiet
// time. When the
// connection goes, whatever text it held is handed over, then the close.
//
// Qt reads at most kReadBufferBytes ahead of the stream, so a peer that sends
// faster than the game reads is held back by TCP, not by this process's
// memory.
class MessageStream : public QObject {
 public:
  // How long the line must be quiet before a name, a chat text or a value
  // that may go on (the bid " 1") at its end is taken as whole. A correct peer writes each message in one send, so
  // only a delay inside one message matters: Wi-Fi power saving can hold a
  // frame for a few hundred milliseconds, and a lost segment comes again
  // after TCP's shortest retransmission timeout (200 ms) and a round trip.
  // Twice the peer's own pause between sends (0.25 s) also means that in
  // play the next message's tag nearly always ends a text first.
  static constexpr int kQuietMilliseconds = 500;
  static constexpr qint64 kReadBufferBytes = 64 * 1024;

  struct Handlers {
    std::function<void(std::string)> message;  // tag and payload, UTF-8
    std::function<void()> closed;              // the connection is gone
  };

  // Takes ownership of a connected socket.
  MessageStream(QTcpSocket* socket, QObject* parent);
  ~MessageStream() override;

  // Where the messages go from now on, also from the rest of an arrival
  // being handed over.
  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  void SetQuietTime(int milliseconds) { quiet_.setInterval(milliseconds); }

  QTcpSocket& Socket() { return *socket_; }
  bool IsOpen() const { return open_; }
  // Drops the connection at once; nothing more is handed over.
  void Close();

 private:
  void ReadArrival();
  void HandOver(const std::string& bytes);
  void EndOfQuiet();
  void OnGone();

  QTcpSocket* socket_;
  StreamSplitter splitter_;
  QTimer quiet_;
  Handlers handlers_;
  bool open_ = true;
};

}  // namespace tarvelin
