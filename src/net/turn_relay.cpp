/*
 * Gets a TCP relay address from a TURN server and keeps it alive. One control connection carries
 * Allocate, then timed Refresh requests, and finally a Refresh with lifetime 0 on release.
 * Requests go out one at a time through pending_; each send draws a fresh transaction id, so only
 * the answer to the latest send is taken. The first try goes without login, so the 401 answer
 * supplies the realm and nonce. Each ConnectionAttempt indication opens a binding: a second TCP
 * connection to the same server that sends ConnectionBind and, once answered, is handed to peer_.
 * State moves from Idle to Asking to Allocated and ends in Failed or Released, after which signals
 * are ignored.
 */
#include "net/turn_relay.h"

#include <QRandomGenerator>
#include <algorithm>

#include "net/host_address.h"

namespace tarvelin {

namespace {

using stun::Class;
using stun::Method;
namespace attribute = stun::attribute;

// A stale nonce is answered with a fresh one; more than a few in a row is a
// server that never takes its own.
constexpr int kMaxStaleRetries = 3;
// What a server may send before the end of one message: far more than any
// answer of TURN, so a stream of garbage is cut off early.
constexpr std::size_t kMaxControlBuffer = 4096;
// Refreshed well before the lifetime ends, never more often than this.
constexpr int kShortestRefreshSeconds = 2;

// Formats host and port with HostAddressText, as ServerText does for the server.
QString AddressText(const stun::TransportAddress& address) {
  return QString::fromStdString(
      HostAddressText({address.host.toString().toStdString(), address.port}));
}

}  // namespace

TurnRelay::TurnRelay(RelaySettings server, QObject* parent)
    : QObject(parent), server_(std::move(server)), control_(this) {
  // Both timers are single-shot and are re-armed explicitly: answerTimer_ by every send,
  // refreshTimer_ by each scheduling.
  answerTimer_.setSingleShot(true);
  refreshTimer_.setSingleShot(true);
  // This one timer watches whichever request is pending, including the wait for the control
  // connection in Start.
  connect(&answerTimer_, &QTimer::timeout, this, [this] {
    if (state_ == State::Allocated) {
      // A refresh lost in a slow moment: the lifetime left leaves room for
      // another, and the game going through the allocation goes on.
      pending_.reset();
      refreshTimer_.start(kShortestRefreshSeconds * 1000);
      return;
    }
    Fail(QStringLiteral("Сервер-посредник %1 не отвечает.").arg(ServerText()),
         QStringLiteral("no answer within %1 ms").arg(kAnswerMilliseconds));
  });
  connect(&refreshTimer_, &QTimer::timeout, this, [this] { Refresh(); });
  // Start queues Allocate before connecting, and it goes out once the socket is connected.
  connect(&control_, &QTcpSocket::connected, this, [this] { SendPending(); });
  connect(&control_, &QTcpSocket::readyRead, this, [this] { ReadControl(); });
  connect(&control_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    if (state_ == State::Released || state_ == State::Failed) return;
    // Once allocated, or when the server closes the line, any error counts as a broken connection;
    // before that, the error kind picks the message.
    if (state_ == State::Allocated || error == QAbstractSocket::RemoteHostClosedError) {
      Fail(QStringLiteral("Связь с сервером-посредником %1 прервалась.").arg(ServerText()),
           control_.errorString());
    } else if (error == QAbstractSocket::HostNotFoundError) {
      Fail(QStringLiteral("Сервер-посредник %1 не найден.").arg(ServerText()), control_.errorString());
    } else {
      Fail(QStringLiteral("Сервер-посредник %1 не отвечает.").arg(ServerText()),
           control_.errorString());
    }
  });
}

TurnRelay::~TurnRelay() {
  Release();
  // The sockets being bound are children of this object and go with it.
}

QString TurnRelay::ServerText() const {
  return QString::fromStdString(HostAddressText({server_.server, server_.port}));
}

stun::TransactionId TurnRelay::NewTransaction() {
  stun::TransactionId id;
  // Twelve bytes from the system generator; a fresh id for each send means an answer to an earlier
  // try of the same request no longer matches.
  for (auto& byte : id) byte = static_cast<std::uint8_t>(QRandomGenerator::system()->bounded(256));
  return id;
}

std::string TurnRelay::Key() const {
  // Recomputed on each use, since realm_ may be replaced by a later 401 or 438 answer.
  return stun::LongTermKey(server_.user, realm_, server_.password);
}

stun::Message TurnRelay::WithLogin(stun::Message request) const {
  request.Add(attribute::kUsername, server_.user);
  request.Add(attribute::kRealm, realm_);
  request.Add(attribute::kNonce, nonce_);
  return request;
}

void TurnRelay::Start() {
  // Only the first call does anything; repeated calls and calls after a failure return at once.
  if (state_ != State::Idle) return;
  state_ = State::Asking;
  stun::Message allocate = stun::MakeRequest(Method::Allocate, NewTransaction());
  allocate.Add(attribute::kRequestedTransport, stun::TcpTransportValue());
  // LIFETIME is asked for only when askedLifetime_ is positive; otherwise the server picks one.
  if (askedLifetime_ > 0)
    allocate.Add(attribute::kLifetime, stun::Uint32Value(static_cast<std::uint32_t>(askedLifetime_)));
  pending_ = Pending{allocate, 0, false};
  // The timer covers the connect as well as the answer, so an unreachable server fails after
  // kAnswerMilliseconds.
  answerTimer_.start(kAnswerMilliseconds);
  control_.connectToHost(QString::fromStdString(server_.server), server_.port);
}

void TurnRelay::Send(stun::Message request) {
  // Replaces any pending request, so Refresh checks pending_ before it calls this.
  pending_ = Pending{std::move(request), 0, false};
  SendPending();
}

void TurnRelay::SendPending() {
  // Without a connection the request waits; the connected signal sends it.
  if (!pending_ || control_.state() != QAbstractSocket::ConnectedState) return;
  // The first request goes without the login: the server's refusal names
  // the realm and the nonce the login is made with.
  stun::Message request = pending_->request;
  request.transaction = NewTransaction();
  // The stored request gets the same new id, so Handle matches the answer to this send and ignores
  // late answers to earlier ones.
  pending_->request.transaction = request.transaction;
  std::string bytes;
  // realm_ is set only by a 401 that carried it; from then on every request is signed with the
  // long-term key.
  if (!realm_.empty()) {
    const std::string key = Key();
    bytes = stun::Encode(WithLogin(request), &key, true);
    // A success answer to this send must now carry valid integrity.
    pending_->authenticated = true;
  } else {
    bytes = stun::Encode(request, nullptr, true);
  }
  control_.write(bytes.data(), static_cast<qint64>(bytes.size()));
  answerTimer_.start(kAnswerMilliseconds);
}

void TurnRelay::ReadControl() {
  buffer_ += control_.readAll().toStdString();
  // One read may hold several messages or part of one; each whole message is taken off the front.
  while (buffer_.size() >= stun::kHeaderBytes) {
    const std::size_t whole = stun::WholeLength(buffer_);
    // Bytes that are no STUN header leave no way to find the next message, so the connection is
    // given up.
    if (whole == 0) {
      Fail(QStringLiteral("Сервер %1 отвечает не как сервер-посредник TURN.").arg(ServerText()),
           QStringLiteral("not a STUN message"));
      return;
    }
    if (buffer_.size() < whole) break;
    const std::string bytes = buffer_.substr(0, whole);
    buffer_.erase(0, whole);
    // A message that does not decode is dropped silently, and the loop goes on with the next one.
    if (const auto message = stun::Decode(bytes)) Handle(bytes, *message);
    // Handle may have failed or released the relay, which also aborted the socket.
    if (state_ == State::Failed || state_ == State::Released) return;
  }
  // Checked after the loop, so only an incomplete message remains here; without it, a header
  // claiming a long length would let the buffer grow that far.
  if (buffer_.size() > kMaxControlBuffer) {
    Fail(QStringLiteral("Сервер %1 отвечает не как сервер-посредник TURN.").arg(ServerText()),
         QStringLiteral("oversized message"));
  }
}

void TurnRelay::Handle(const std::string& bytes, const stun::Message& message) {
  if (message.kind == Class::Indication &&
      message.method == static_cast<std::uint16_t>(Method::ConnectionAttempt)) {
    PeerAttempt(message);
    return;
  }
  // Other indications, and requests from the server, are ignored.
  if (message.kind != Class::Success && message.kind != Class::Error) return;
  // Answers that do not match the latest send, or arrive while nothing is pending, are stale and
  // ignored.
  if (!pending_ || message.transaction != pending_->request.transaction) return;
  Answered(message, bytes);
}

void TurnRelay::Answered(const stun::Message& message, const std::string& bytes) {
  answerTimer_.stop();
  const Method method = static_cast<Method>(pending_->request.method);
  if (message.kind == Class::Success) {
    // An answer to a request with the login carries the server's proof that
    // it knows the password too; anything else is not our server's answer.
    if (pending_->authenticated && !stun::IntegrityHolds(bytes, message, Key())) {
      Fail(QStringLiteral("Сервер %1 отвечает не как сервер-посредник TURN.").arg(ServerText()),
           QStringLiteral("answer without a valid MESSAGE-INTEGRITY"));
      return;
    }
    // Cleared before the handlers run, so Refresh later sees no request in flight.
    pending_.reset();
    if (method == Method::Allocate) Allocated(message);
    if (method == Method::Refresh) {
      ++refreshes_;
      const auto lifetime = stun::Uint32Of(message.Find(attribute::kLifetime));
      // The server's granted lifetime, or 600 seconds when it names none.
      if (state_ == State::Allocated) ScheduleRefresh(lifetime.value_or(600));
    }
    return;
  }
  // A missing or malformed ERROR-CODE counts as code 0 and falls through to the generic failure.
  const stun::ErrorCode error = stun::ErrorOf(message).value_or(stun::ErrorCode{0, {}});
  detail_ = QStringLiteral("%1 %2").arg(error.code).arg(QString::fromStdString(error.reason));
  const std::string* realm = message.Find(attribute::kRealm);
  const std::string* nonce = message.Find(attribute::kNonce);
  // The first 401 to an unsigned request is the login challenge: realm and nonce are kept and the
  // same request is sent signed. A 401 after signing has authenticated set, so it reaches the
  // switch and fails.
  if (error.code == 401 && !pending_->authenticated && realm && nonce) {
    realm_ = *realm;
    nonce_ = *nonce;
    SendPending();
    return;
  }
  if (error.code == 438 && nonce && pending_->staleRetries < kMaxStaleRetries) {
    // The nonce has aged on the server: the same request again with the new one.
    ++pending_->staleRetries;
    nonce_ = *nonce;
    if (realm) realm_ = *realm;
    SendPending();
    return;
  }
  if (method == Method::Refresh && state_ == State::Allocated) {
    // The allocation runs on until its lifetime ends; the next refresh may
    // still get through.
    pending_.reset();
    refreshTimer_.start(kShortestRefreshSeconds * 1000);
    return;
  }
  // Each known code gets its own message, and detail_ keeps the code and reason for all of them.
  switch (error.code) {
    case 401:
      Fail(QStringLiteral("Сервер-посредник %1 не принял имя пользователя или пароль.").arg(ServerText()),
           detail_);
      return;
    case 403:
      Fail(QStringLiteral("Сервер-посредник %1 не разрешил этому пользователю получить адрес.")
               .arg(ServerText()),
           detail_);
      return;
    case 442:
      Fail(QStringLiteral("Сервер-посредник %1 не передает соединения TCP, а игре нужны они.")
               .arg(ServerText()),
           detail_);
      return;
    case 486:
      Fail(QStringLiteral("На сервере-посреднике %1 у этого пользователя уже занято столько адресов, "
                          "сколько ему разрешено.")
               .arg(ServerText()),
           detail_);
      return;
    case 508:
      Fail(QStringLiteral("У сервера-посредника %1 нет свободных адресов.").arg(ServerText()), detail_);
      return;
    default:
      // Unknown codes, 0 included, put the code and reason into the message itself.
      Fail(QStringLiteral("Сервер-посредник %1 отказал: %2.").arg(ServerText(), detail_), detail_);
  }
}

void TurnRelay::Allocated(const stun::Message& message) {
  const std::string* value = message.Find(attribute::kXorRelayedAddress);
  // The relayed address is unmasked with the answer's transaction id, which matched the request's
  // in Handle.
  const auto address = value ? stun::XorAddress(*value, message.transaction) : std::nullopt;
  if (!address) {
    Fail(QStringLiteral("Сервер %1 отвечает не как сервер-посредник TURN.").arg(ServerText()),
         QStringLiteral("no XOR-RELAYED-ADDRESS"));
    return;
  }
  state_ = State::Allocated;
  relayed_ = AddressText(*address);
  ScheduleRefresh(stun::Uint32Of(message.Find(attribute::kLifetime)).value_or(600));
  // Listeners are told only after state_ and relayed_ are set.
  Changed();
}

void TurnRelay::ScheduleRefresh(std::uint32_t lifetime) {
  // Half the lifetime: a refresh that is lost or refused has time for
  // another before the server lets the allocation go.
  const int half = static_cast<int>(std::min<std::uint32_t>(lifetime / 2, 24 * 3600));
  refreshTimer_.start(std::max(half, kShortestRefreshSeconds) * 1000);
}

void TurnRelay::Refresh() {
  if (state_ != State::Allocated) return;
  // A request still in flight, such as a login resend, is waited out in two-second steps rather
  // than replaced.
  if (pending_) {
    refreshTimer_.start(kShortestRefreshSeconds * 1000);
    return;
  }
  // The empty transaction id is replaced by SendPending before sending.
  stun::Message refresh = stun::MakeRequest(Method::Refresh, {});
  if (askedLifetime_ > 0)
    refresh.Add(attribute::kLifetime, stun::Uint32Value(static_cast<std::uint32_t>(askedLifetime_)));
  Send(refresh);
}

void TurnRelay::PeerAttempt(const stun::Message& message) {
  if (state_ != State::Allocated) return;
  const std::string* id = message.Find(attribute::kConnectionId);
  // A connection id must be four bytes; any other indication is ignored.
  if (!id || id->size() != 4) return;
  // Past the limit the server drops the caller once its time to bind is out.
  if (bindings_.size() >= kMaxBinding) return;
  OpenBinding(*id, 0);
}

void TurnRelay::OpenBinding(std::string connectionId, int staleRetries) {
  // The socket is a child of the relay until it is handed out, so it is deleted along with the
  // relay.
  auto* socket = new QTcpSocket(this);
  // The deadline timer is a child of the socket and dies with it; it bounds the connect plus the
  // bind answer to kAnswerMilliseconds.
  Binding binding{socket, std::move(connectionId), new QTimer(socket), NewTransaction(), staleRetries};
  binding.deadline->setSingleShot(true);
  connect(binding.deadline, &QTimer::timeout, this, [this, socket] { DropBinding(socket); });
  binding.deadline->start(kAnswerMilliseconds);
  connect(socket, &QTcpSocket::connected, this, [this, socket] {
    // The Binding is looked up by socket each time, since it may have moved within bindings_ or
    // been dropped.
    auto found = std::find_if(bindings_.begin(), bindings_.end(),
                              [socket](const Binding& b) { return b.socket == socket; });
    if (found == bindings_.end()) return;
    stun::Message bind = stun::MakeRequest(Method::ConnectionBind, found->transaction);
    bind.Add(attribute::kConnectionId, found->connectionId);
    const std::string key = Key();
    // ConnectionBind always carries the login, since realm_ and nonce_ are known once an
    // allocation exists.
    const std::string bytes = stun::Encode(WithLogin(bind), &key, true);
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadBinding(socket); });
  connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { DropBinding(socket); });
  bindings_.push_back(binding);
  // Connects to the address the control connection reached, so the binding goes to the same server
  // without a new name lookup.
  socket->connectToHost(control_.peerAddress(), control_.peerPort());
}

void TurnRelay::ReadBinding(QTcpSocket* socket) {
  auto found = std::find_if(bindings_.begin(), bindings_.end(),
                            [socket](const Binding& b) { return b.socket == socket; });
  if (found == bindings_.end()) return;
  // Only the answer is read here: the friend's first bytes may follow it
  // at once, and stay in the socket for the game.
  if (socket->bytesAvailable() < static_cast<qint64>(stun::kHeaderBytes)) return;
  // peek leaves the header in the socket until the whole answer has arrived.
  const std::string header = socket->peek(stun::kHeaderBytes).toStdString();
  const std::size_t whole = stun::WholeLength(header);
  // Refuses non-STUN data and any answer longer than the control limit.
  if (whole == 0 || whole > kMaxControlBuffer) {
    DropBinding(socket);
    return;
  }
  if (socket->bytesAvailable() < static_cast<qint64>(whole)) return;
  // Reads exactly one message; anything after it stays in the socket.
  const std::string bytes = socket->read(static_cast<qint64>(whole)).toStdString();
  const auto answer = stun::Decode(bytes);
  if (!answer || answer->transaction != found->transaction) {
    DropBinding(socket);
    return;
  }
  if (answer->kind == Class::Error) {
    const auto error = stun::ErrorOf(*answer);
    const std::string* nonce = answer->Find(attribute::kNonce);
    // A stale nonce opens a fresh connection with the new nonce and one more retry counted. The
    // old socket is dropped first, which invalidates found, so the id and count are copied out
    // beforehand.
    if (error && error->code == 438 && nonce && found->staleRetries < kMaxStaleRetries) {
      nonce_ = *nonce;
      std::string id = found->connectionId;
      const int retries = found->staleRetries + 1;
      DropBinding(socket);
      OpenBinding(std::move(id), retries);
    } else {
      DropBinding(socket);
    }
    return;
  }
  // Success must carry integrity under the current key; anything else drops the binding.
  if (answer->kind != Class::Success || !stun::IntegrityHolds(bytes, *answer, Key())) {
    DropBinding(socket);
    return;
  }
  // Deleted here because DropBinding no longer runs for this socket once it leaves bindings_.
  delete found->deadline;
  bindings_.erase(found);
  // From here on the socket's signals no longer reach the relay; its new owner reads the rest.
  socket->disconnect(this);
  // With no receiver set, the bound connection is closed.
  if (!peer_) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  // Without a parent, the receiver of peer_ owns the socket, and destroying the relay leaves it
  // open.
  socket->setParent(nullptr);
  peer_(socket);
}

void TurnRelay::DropBinding(QTcpSocket* socket) {
  auto found = std::find_if(bindings_.begin(), bindings_.end(),
                            [socket](const Binding& b) { return b.socket == socket; });
  if (found == bindings_.end()) return;
  // Erased and disconnected before abort, so nothing abort emits reaches the relay again.
  bindings_.erase(found);
  socket->disconnect(this);
  socket->abort();
  // Later: this may run inside the socket's own signal.
  socket->deleteLater();
}

void TurnRelay::Release() {
  // Repeated calls return at once, including the one made by the destructor.
  if (state_ == State::Released) return;
  const bool allocated = state_ == State::Allocated;
  state_ = State::Released;
  answerTimer_.stop();
  refreshTimer_.stop();
  while (!bindings_.empty()) DropBinding(bindings_.front().socket);
  if (allocated && control_.state() == QAbstractSocket::ConnectedState) {
    // Lifetime 0 ends the allocation at once; the closed control connection
    // would end it too, so the answer is not waited for.
    stun::Message release = stun::MakeRequest(Method::Refresh, NewTransaction());
    release.Add(attribute::kLifetime, stun::Uint32Value(0));
    const std::string key = Key();
    const std::string bytes = stun::Encode(WithLogin(release), &key, true);
    control_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // flush writes at once, before abort below discards any unwritten data.
    control_.flush();
  }
  // Disconnected first, so the abort's signals do not reach the relay.
  control_.disconnect(this);
  control_.abort();
}

void TurnRelay::Fail(QString problem, QString detail) {
  // Only the first problem is kept, and a failure after release is ignored.
  if (state_ == State::Failed || state_ == State::Released) return;
  state_ = State::Failed;
  problem_ = std::move(problem);
  detail_ = std::move(detail);
  relayed_.clear();
  answerTimer_.stop();
  refreshTimer_.stop();
  pending_.reset();
  while (!bindings_.empty()) DropBinding(bindings_.front().socket);
  control_.disconnect(this);
  control_.abort();
  // Listeners are told after relayed_ is cleared; Release, unlike Fail, tells no one.
  Changed();
}

void TurnRelay::Changed() {
  if (changed_) changed_();
}

}  // namespace tarvelin
