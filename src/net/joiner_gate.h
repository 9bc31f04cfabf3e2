#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/message_stream.h"

namespace tarvelin {

// The host's door. Listens, greets every connection with the step signal
// ("Kerbo008:") after the greeting delay, as the joiner expects, and takes a
// connection for the joiner only once it has sent a well-formed
// "Kerbo002:" with a name. A connection that closes first, sends anything
// else first, or has not named itself within the probation time is dropped
// without a word, and the door stays open: a port scan, a browser or a
// mistyped address cannot end the host's wait. At most kMaxCandidates
// connections are heard at once. When they are all taken, a newcomer takes
// the place of the one that has been silent the longest since its greeting,
// so callers that say nothing cannot lock the joiner out; it is turned away
// only while each of them is still within kAnswerMilliseconds of its
// greeting (a joiner names itself at once when greeted).
class JoinerGate : public QObject {
 public:
  static constexpr int kProbationMilliseconds = 5000;
  static constexpr int kAnswerMilliseconds = 1000;
  static constexpr std::size_t kMaxCandidates = 8;

  // The joiner's connection, now the caller's, and its name message (UTF-8).
  using Joined = std::function<void(MessageStream* stream, std::string nameMessage)>;

  JoinerGate(Joined joined, QObject* parent);

  // On all interfaces, or on the loopback alone. False with the error text
  // when the port cannot be used.
  bool Listen(std::uint16_t port, bool loopbackOnly, QString& error);
  std::uint16_t Port() const { return server_.serverPort(); }
  QAbstractSocket::SocketError ServerError() const { return server_.serverError(); }
  bool IsListening() const { return server_.isListening(); }
  // A connection that came another way (through a relay) is heard like one
  // the listener accepted, while the door is open; the gate owns it.
  void Admit(QTcpSocket* socket);

  void SetGreetingDelay(int milliseconds) { greetingDelay_ = milliseconds; }
  void SetProbationTime(int milliseconds) { probation_ = milliseconds; }
  void SetQuietTime(int milliseconds) { quiet_ = milliseconds; }
  std::size_t CandidateCount() const { return candidates_.size(); }

 private:
  // The timers belong to the stream and go with it.
  struct Candidate {
    MessageStream* stream;
    QTimer* greeting;
    QTimer* probation;
    // Running from the greeting on; the place may go to a newcomer once the
    // caller has had its time to answer.
    QElapsedTimer greeted;
  };

  void Accept();
  void Take(QTcpSocket* socket);
  // Drops the caller silent the longest since it had its time to answer;
  // false when every caller is still within that time.
  bool MakeRoom();
  void Greet(MessageStream* stream);
  void Hear(MessageStream* stream, const std::string& message);
  void Drop(MessageStream* stream);
  static void Write(MessageStream* stream);

  Joined joined_;
  QTcpServer server_;
  std::vector<Candidate> candidates_;
  int greetingDelay_ = 250;
  int probation_ = kProbationMilliseconds;
  int quiet_ = MessageStream::kQuietMilliseconds;
};

}  // namespace tarvelin
