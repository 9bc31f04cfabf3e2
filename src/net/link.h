#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/variables.h"
#include "net/host_dialer.h"
#include "net/joiner_gate.h"
#include "net/message_stream.h"
#include "net/socket_failure.h"

namespace tarvelin {

// The TCP connection to the peer. The host listens until a connection has
// named itself as the joiner (JoinerGate), then stops listening; the joiner
// connects to the host by name. Received messages are appended to the inbox
// of the Variables record given at construction; nothing else happens on
// arrival. What may wait unhandled is bounded (InboxHasRoom): a peer that
// sends past it is cut off, and Flooded tells so.
//
// Lives on the thread that created it; all waiting is done by the caller
// through the event functions of event_wait.h.
class Link : public QObject {
  Q_OBJECT

 public:
  enum class State { Idle, Listening, Connecting, Connected, Closed, Failed };

  explicit Link(Variables& v, QObject* parent = nullptr);
  ~Link() override;

  // Host: listen on all interfaces, or with `loopbackOnly` on this computer
  // alone (a game against the computer opponent). False (State Failed,
  // ErrorText set) when the port cannot be used. Port 0 picks a free port.
  bool Listen(std::uint16_t port, bool loopbackOnly = false);
  // Host: the joiner has gone before the game began; the connection is
  // dropped and the door opens again on the same port, as Listen did.
  bool ListenAgain();
  std::uint16_t ListeningPort() const { return port_; }
  // Host: a caller's connection that came through a relay instead of the
  // port; heard at the door like any other while the host waits.
  void AdmitRelayed(QTcpSocket* socket) { gate_.Admit(socket); }
  // How long the host waits before it greets a new connection (its pause
  // after a send), and how long a connection has to name itself.
  void SetGreetingDelay(int milliseconds) { gate_.SetGreetingDelay(milliseconds); }
  void SetProbationTime(int milliseconds) { gate_.SetProbationTime(milliseconds); }

  // Joiner: start connecting to the host as typed (a name, an address, either
  // with ":port"; see HostDialer); the outcome arrives as events (State
  // Connected, or Failed with ErrorText). May be called again once an attempt
  // has failed or its connection has gone.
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
  // The peer sent more than may wait unhandled; the connection is closed.
  bool Flooded() const { return flooded_; }

  // Writes one message (UTF-8 in, Windows-1251 on the wire) and waits, still
  // dispatching events, until the socket holds no unsent byte. False when the
  // connection is not open or breaks.
  bool Write(std::string_view message);

  // Drops the connection at once (the game has ended); State Closed.
  void Close();

  // How long the line must be quiet before a name or a chat text at its end
  // is taken as whole (see MessageStream); tests set other times.
  void SetQuietTime(int milliseconds);

 Q_SIGNALS:
  // The open connection is gone; every message it brought is in the inbox.
  void ConnectionClosed();
  // A whole message has arrived (UTF-8, as handled) and goes to the inbox.
  void MessageReceived(const std::string& text);

 private:
  void Adopt(MessageStream* stream);
  // Forgets the connection or the attempt at one, without a signal.
  void DropConnection();
  void Receive(std::string message);
  void CloseDown();

  Variables& v_;
  State state_ = State::Idle;
  QString errorText_;
  SocketFailure failure_ = SocketFailure::Other;
  JoinerGate gate_;
  HostDialer* dialer_ = nullptr;  // joiner, until connected
  MessageStream* stream_ = nullptr;
  std::uint16_t port_ = 0;  // where Listen succeeded; kept after the listener closes
  bool loopbackOnly_ = false;
  int quietTime_ = MessageStream::kQuietMilliseconds;
  bool flooded_ = false;
};

}  // namespace tarvelin
