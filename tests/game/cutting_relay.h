#pragma once

// A TCP relay between the joiner and the host that cuts the stream, both
// ways, at random points into pieces of 1 to 7 bytes and writes each piece
// on its own, a millisecond after the one before, so that the receiver gets
// them as separate segments, as a network of small segments, retransmissions
// or a proxy may deliver them.

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>
#include <memory>
#include <random>
#include <string>

namespace tarvelin::test {

class CuttingRelay {
 public:
  CuttingRelay(std::uint16_t hostPort, std::uint64_t seed) {
    std::future<std::uint16_t> port = listening_.get_future();
    thread_ = QThread::create([this, hostPort, seed] { Run(hostPort, seed); });
    thread_->start();
    port_ = port.get();
  }
  ~CuttingRelay() {
    thread_->quit();
    thread_->wait();
    delete thread_;
  }

  // Where the joiner connects.
  std::uint16_t Port() const { return port_; }
  // Pieces written so far, both ways.
  long Pieces() const { return pieces_; }

 private:
  // One way of the relay: what has come from one side and is still to be
  // written to the other.
  struct Pipe {
    QTcpSocket* to = nullptr;
    std::string pending;
    QTimer timer;
    bool sourceGone = false;  // once all is written, the other side is closed too
  };

  void Run(std::uint16_t hostPort, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    listening_.set_value(server.serverPort());
    Pipe toHost;
    Pipe toJoiner;
    std::unique_ptr<QTcpSocket> joiner;
    std::unique_ptr<QTcpSocket> host;
    auto writePiece = [this, &rng](Pipe& pipe) {
      if (pipe.pending.empty()) {
        pipe.timer.stop();
        if (pipe.sourceGone) pipe.to->disconnectFromHost();
        return;
      }
      const std::size_t size = std::min<std::size_t>(
          pipe.pending.size(), std::uniform_int_distribution<std::size_t>(1, 7)(rng));
      pipe.to->write(pipe.pending.data(), static_cast<qint64>(size));
      pipe.to->flush();
      pipe.pending.erase(0, size);
      ++pieces_;
    };
    for (Pipe* pipe : {&toHost, &toJoiner}) {
      pipe->timer.setInterval(1);
      pipe->timer.setTimerType(Qt::PreciseTimer);
      QObject::connect(&pipe->timer, &QTimer::timeout, [pipe, &writePiece] { writePiece(*pipe); });
    }
    auto relay = [](QTcpSocket* from, Pipe& pipe) {
      QObject::connect(from, &QTcpSocket::readyRead, from, [from, &pipe] {
        pipe.pending += from->readAll().toStdString();
        if (!pipe.timer.isActive()) pipe.timer.start();
      });
      // The end of a side's game: what it sent still goes over, then the close.
      QObject::connect(from, &QTcpSocket::disconnected, from, [from, &pipe] {
        pipe.pending += from->readAll().toStdString();
        pipe.sourceGone = true;
        if (!pipe.timer.isActive()) pipe.timer.start();
      });
    };
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
      joiner.reset(server.nextPendingConnection());
      joiner->setParent(nullptr);
      joiner->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      host = std::make_unique<QTcpSocket>();
      host->connectToHost(QHostAddress::LocalHost, hostPort);
      host->waitForConnected(5000);
      host->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      toHost.to = host.get();
      toJoiner.to = joiner.get();
      relay(joiner.get(), toHost);
      relay(host.get(), toJoiner);
      server.close();
    });
    // Until the destructor quits it (a quit that comes before keeps it from
    // starting).
    QEventLoop().exec();
  }

  QThread* thread_ = nullptr;
  std::promise<std::uint16_t> listening_;
  std::uint16_t port_ = 0;
  std::atomic<long> pieces_ = 0;
};

}  // namespace tarvelin::test
