#pragma once

// A real instance on its own thread, and a peer driven by hand over a raw
// socket, for the tests of what reaches an instance from the wire.

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "game/headless.h"
#include "net/codec.h"

namespace tarvelin::test {

// One headless instance (host or joiner) playing on its own thread.
struct Side {
  HeadlessGame game;
  int exitCode = -1;
  std::vector<std::string> ends;  // final report or socket error texts
  QThread* thread = nullptr;

  // Starts the host and returns the port it listens on.
  std::uint16_t StartHost() {
    std::future<std::uint16_t> port = listening_.get_future();
    game.host = true;
    game.port = 0;
    game.onListening = [this](std::uint16_t p) { listening_.set_value(p); };
    Start();
    return port.get();
  }

  void StartJoiner(std::uint16_t port) {
    game.host = false;
    game.joinHost = "127.0.0.1";
    game.port = port;
    Start();
  }

  // False when the instance has not ended within the time: a hang.
  bool Finish(int milliseconds = 30000) {
    const bool done = thread->wait(milliseconds);
    if (done) {
      delete thread;
      thread = nullptr;
    }
    return done;
  }

 private:
  std::promise<std::uint16_t> listening_;

  void Start() {
    game.onEnd = [this](const std::string& text) { ends.push_back(text); };
    thread = QThread::create([this] { exitCode = RunHeadlessGame(game); });
    thread->start();
  }
};

// A peer that speaks the wire by hand, from the test's thread, with Qt's
// blocking socket calls.
struct RawPeer {
  std::unique_ptr<QTcpSocket> owned = std::make_unique<QTcpSocket>();
  QTcpSocket& socket = *owned;
  QByteArray received;

  RawPeer() = default;
  // A connection accepted by the test's own server.
  explicit RawPeer(QTcpSocket* accepted) : owned(accepted), socket(*owned) {
    socket.setParent(nullptr);
  }

  bool Connect(std::uint16_t port) {
    socket.connectToHost("127.0.0.1", port);
    if (!socket.waitForConnected(5000)) return false;
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
  }

  // Reads until `text` has arrived `count` times in all (as Windows-1251
  // bytes), the connection is gone, or ten seconds have passed. (A closed
  // socket has nothing more to wait for: waitForReadyRead returns at once.)
  bool ReadUntil(const QByteArray& text, int count = 1) {
    QElapsedTimer clock;
    clock.start();
    while (received.count(text) < count && clock.elapsed() < 10000) {
      if (socket.waitForReadyRead(100)) received += socket.readAll();
      if (socket.state() != QAbstractSocket::ConnectedState) {
        received += socket.readAll();
        break;
      }
    }
    return received.count(text) >= count;
  }

  // One write of the text (UTF-8, sent as Windows-1251), fully sent.
  void Send(const std::string& utf8) { SendBytes(Utf8ToCp1251(utf8)); }
  void SendBytes(const std::string& bytes) {
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket.waitForBytesWritten(5000);
  }

  // Whether the other side closes the connection within the time.
  bool ClosedByTheOtherSide(int milliseconds) {
    if (socket.state() == QAbstractSocket::UnconnectedState) return true;
    return socket.waitForDisconnected(milliseconds) ||
           socket.state() == QAbstractSocket::UnconnectedState;
  }

  // The payload of the last `tag` received so far (Windows-1251 bytes).
  std::string LastPayload(const QByteArray& tag, int length) const {
    const qsizetype at = received.lastIndexOf(tag);
    if (at < 0) return {};
    return received.mid(at + tag.size(), length).toStdString();
  }
};

}  // namespace tarvelin::test
