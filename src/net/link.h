#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/variables.h"
#include "net/socket_failure.h"
#include "net/splitter.h"

namespace tarvelin {

// The TCP connection to the peer. The host listens and accepts exactly one
// joiner, then stops listening; the joiner connects to the host by name.
// Received bytes are cut into messages (StreamSplitter), decoded from
// Windows-1251 and appended to the inbox of the Variables record given at
// construction; nothing else happens on arrival.
//
// Lives on the thread that created it; all waiting is done by the caller
// through the event functions of event_wait.h.
class Link : public QObject {
  Q_OBJECT

 public:
  enum class State { Idle, Listening, Connecting, Connected, Closed, Failed };

  explicit Link(Variables& v, QObject* parent = nullptr);
  ~Link() override;

  // Host: listen on all interfaces. False (State Failed, ErrorText set) when
  // the port cannot be used. Port 0 picks a free port (tests).
  bool Listen(std::uint16_t port);
  std::uint16_t ListeningPort() const;

  // Joiner: start connecting; the outcome arrives as events (State Connected,
  // or Failed with ErrorText).
  void ConnectToHost(const QString& host, std::uint16_t port);

  State CurrentState() const { return state_; }
  bool IsConnected() const { return state_ == State::Connected; }
  // The connection existed and is gone (the peer closed it or it broke).
  bool IsClosed() const { return state_ == State::Closed; }
  // A socket error before any connection (refused, unknown host, port taken).
  bool HasFailed() const { return state_ == State::Failed; }
  QString ErrorText() const { return errorText_; }
  // What kind of failure that was (meaningful once HasFailed).
  SocketFailure Failure() const { return failure_; }

  // Writes one message (UTF-8 in, Windows-1251 on the wire) and waits, still
  // dispatching events, until the socket holds no unsent byte. False when the
  // connection is not open or breaks.
  bool Write(std::string_view message);

  // How long the last message may wait for more bytes before it is taken as
  // whole (see StreamSplitter).
  static constexpr int kSettleMilliseconds = 30;
  // Another settle time, in milliseconds (a slow line; tests that must not
  // depend on the scheduler's timing).
  void SetSettleTime(int milliseconds) { settle_.setInterval(milliseconds); }

 private:
  void Accept();
  void AdoptSocket(QTcpSocket* socket);
  void ReadArrival();
  void FlushPending();
  void OnDisconnected();
  void OnError(QAbstractSocket::SocketError error);
  // The open connection is gone: take in what is left, then State Closed.
  void CloseDown();

  Variables& v_;
  State state_ = State::Idle;
  QString errorText_;
  SocketFailure failure_ = SocketFailure::Other;
  QTcpServer* server_ = nullptr;
  QTcpSocket* socket_ = nullptr;
  std::uint16_t port_ = 0;  // where Listen succeeded; kept after the listener closes
  QTimer settle_;
  StreamSplitter splitter_;
};

}  // namespace tarvelin
