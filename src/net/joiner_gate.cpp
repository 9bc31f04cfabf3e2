#include "net/joiner_gate.h"

#include <QHostAddress>
#include <algorithm>

#include "net/catalogue.h"
#include "net/codec.h"

namespace tarvelin {

namespace {

// "Kerbo002:" with at least one character that is not a control character.
bool IsNameMessage(const std::string& message) {
  return message.starts_with(tag::kName) &&
         !PeerText(std::string_view(message).substr(kTagLength), kMaxNameCharacters).empty();
}

}  // namespace

JoinerGate::JoinerGate(Joined joined, QObject* parent)
    : QObject(parent), joined_(std::move(joined)), server_(this) {
  connect(&server_, &QTcpServer::newConnection, this, &JoinerGate::Accept);
}

bool JoinerGate::Listen(std::uint16_t port, bool loopbackOnly, QString& error) {
  if (server_.listen(loopbackOnly ? QHostAddress::LocalHost : QHostAddress::Any, port)) return true;
  error = server_.errorString();
  return false;
}

void JoinerGate::Accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) Take(socket);
}

void JoinerGate::Admit(QTcpSocket* socket) {
  socket->setParent(this);
  if (!server_.isListening()) {
    // The joiner has come: the door is shut for relayed callers too.
    socket->abort();
    socket->deleteLater();
    return;
  }
  Take(socket);
}

void JoinerGate::Take(QTcpSocket* socket) {
  if (candidates_.size() >= kMaxCandidates && !MakeRoom()) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  auto* stream = new MessageStream(socket, this);
  stream->SetQuietTime(quiet_);
  stream->SetHandlers({[this, stream](std::string message) { Hear(stream, message); },
                       [this, stream] { Drop(stream); }});
  Candidate candidate{stream, new QTimer(stream), new QTimer(stream), {}};
  candidate.greeting->setSingleShot(true);
  connect(candidate.greeting, &QTimer::timeout, stream, [this, stream] { Greet(stream); });
  candidate.greeting->start(greetingDelay_);
  candidate.probation->setSingleShot(true);
  connect(candidate.probation, &QTimer::timeout, this, [this, stream] { Drop(stream); });
  candidate.probation->start(probation_);
  candidates_.push_back(candidate);
}

bool JoinerGate::MakeRoom() {
  // The candidates are in the order they came, so the first one past its
  // time to answer has been silent the longest.
  for (const Candidate& candidate : candidates_) {
    if (candidate.greeted.isValid() && candidate.greeted.hasExpired(kAnswerMilliseconds)) {
      Drop(candidate.stream);
      return true;
    }
  }
  return false;
}

void JoinerGate::Greet(MessageStream* stream) {
  auto greeted = std::find_if(candidates_.begin(), candidates_.end(),
                              [stream](const Candidate& c) { return c.stream == stream; });
  if (greeted != candidates_.end()) greeted->greeted.start();
  Write(stream);
}

void JoinerGate::Write(MessageStream* stream) {
  stream->Socket().write(tag::kDone.data(), static_cast<qint64>(tag::kDone.size()));
  stream->Socket().flush();
}

void JoinerGate::Hear(MessageStream* stream, const std::string& message) {
  if (!IsNameMessage(message)) {
    Drop(stream);
    return;
  }
  auto chosen = std::find_if(candidates_.begin(), candidates_.end(),
                             [stream](const Candidate& c) { return c.stream == stream; });
  if (chosen == candidates_.end()) return;
  // The joiner: the door closes and every other caller goes.
  server_.close();
  if (chosen->greeting->isActive()) Write(stream);  // it did not wait for the greeting
  delete chosen->greeting;
  delete chosen->probation;
  candidates_.erase(chosen);
  for (Candidate& other : candidates_) {
    other.stream->Close();
    other.stream->deleteLater();
  }
  candidates_.clear();
  joined_(stream, message);
}

void JoinerGate::Drop(MessageStream* stream) {
  const auto dropped = std::find_if(candidates_.begin(), candidates_.end(),
                                    [stream](const Candidate& c) { return c.stream == stream; });
  if (dropped == candidates_.end()) return;
  candidates_.erase(dropped);
  stream->Close();
  // Later: this may run inside the stream's own handler.
  stream->deleteLater();
}

}  // namespace tarvelin
