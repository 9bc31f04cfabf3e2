#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/stun_message.h"
#include "settings/relay_settings.h"

namespace tarvelin {

// The host's address on a relay: asks the TURN server (a standard one, such
// as coturn, that the players run themselves) for a TCP allocation
// (TURN over TCP, RFC 6062) and keeps it while the game runs. A friend
// connects to the relayed address as to any host; the server tells of each
// such connection on the control connection, and the relay opens a data
// connection for it and binds it (ConnectionBind). From then on that socket
// carries the friend's bytes unchanged and goes to `OnPeer`'s receiver,
// which takes it over.
//
// The server lets a friend in only where the allocation permits his
// address, which the host cannot know in advance: the help tells players to
// run coturn with "server-relay", which lifts that check.
//
// The allocation ends with Release (the destructor), and with the control
// connection: a killed host leaves nothing behind on the server.
class TurnRelay : public QObject {
 public:
  enum class State { Idle, Asking, Allocated, Failed, Released };
  // How long the server may take to answer a request, and a friend's data
  // connection to be bound.
  static constexpr int kAnswerMilliseconds = 3000;
  // Data connections being bound at once: a flood of callers cannot make
  // the host open sockets without end.
  static constexpr std::size_t kMaxBinding = 8;

  explicit TurnRelay(RelaySettings server, QObject* parent = nullptr);
  ~TurnRelay() override;

  void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  // Receives each friend's bound connection (this object no longer owns it).
  void OnPeer(std::function<void(QTcpSocket*)> peer) { peer_ = std::move(peer); }
  // The lifetime asked for (the server may grant less); tests ask for short ones.
  void SetLifetimeSeconds(int seconds) { askedLifetime_ = seconds; }

  void Start();
  // Gives the allocation back (a Refresh with lifetime 0) and closes the
  // control connection; the friend's bound connection stays with its owner.
  void Release();

  State CurrentState() const { return state_; }
  // "198.51.100.1:49160", once allocated.
  QString RelayedAddress() const { return relayed_; }
  // Why there is no relayed address, in the player's words, once failed.
  QString Problem() const { return problem_; }
  // What the server answered, for the log.
  QString Detail() const { return detail_; }
  int Refreshes() const { return refreshes_; }

 private:
  struct Pending {
    stun::Message request;  // without the login, added on each send
    int staleRetries = 0;
    bool authenticated = false;
  };
  struct Binding {
    QTcpSocket* socket;
    std::string connectionId;
    QTimer* deadline;
    stun::TransactionId transaction{};
    int staleRetries = 0;
  };

  void Send(stun::Message request);
  void SendPending();
  void ReadControl();
  void Handle(const std::string& bytes, const stun::Message& message);
  void Answered(const stun::Message& message, const std::string& bytes);
  void Allocated(const stun::Message& message);
  void ScheduleRefresh(std::uint32_t lifetime);
  void Refresh();
  void PeerAttempt(const stun::Message& message);
  void OpenBinding(std::string connectionId, int staleRetries);
  void ReadBinding(QTcpSocket* socket);
  void DropBinding(QTcpSocket* socket);
  void Fail(QString problem, QString detail);
  void Changed();
  std::string Key() const;
  stun::Message WithLogin(stun::Message request) const;
  stun::TransactionId NewTransaction();
  QString ServerText() const;

  RelaySettings server_;
  State state_ = State::Idle;
  QString relayed_;
  QString problem_;
  QString detail_;
  QTcpSocket control_;
  std::string buffer_;
  std::optional<Pending> pending_;
  std::string realm_;
  std::string nonce_;
  QTimer answerTimer_;
  QTimer refreshTimer_;
  std::vector<Binding> bindings_;
  std::function<void()> changed_;
  std::function<void(QTcpSocket*)> peer_;
  int askedLifetime_ = 0;
  int refreshes_ = 0;
};

}  // namespace tarvelin
