#pragma once

// Two headless instances in one process, each on its own thread with its own
// state, link and player, playing one game against each other over loopback.

#include <QThread>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "game/deal_report.h"
#include "game/headless.h"
#include "game/session.h"

namespace tarvelin::test {

struct SideResult {
  int exitCode = -1;
  std::vector<DealReport> deals;
  std::vector<std::string> ends;  // final report or socket error texts
  std::vector<std::string> received;  // every message of the peer, in order
};

struct PairResult {
  SideResult host;
  SideResult joiner;
};

inline HeadlessGame QuickSide(bool host, std::uint64_t seed) {
  HeadlessGame side;
  side.host = host;
  side.joinHost = "127.0.0.1";
  side.port = 0;
  side.seed = seed;
  side.name = host ? "Хозяин" : "Гость";
  side.pacing = Pacing::None();
  side.connectRetrySeconds = 5;
  // These games test the flow with the random player's offers and chat.
  side.strategy = HeadlessGame::Strategy::Random;
  return side;
}

// Plays the game to its end. A game that does not end within timeoutMs is a
// hang: the process aborts at once with a message, so the test fails fast.
// `route` gives the port the joiner calls for the host's port (a relay);
// without it the joiner calls the host.
inline PairResult PlayPair(HeadlessGame host, HeadlessGame joiner, int timeoutMs = 60000,
                           std::function<std::uint16_t(std::uint16_t)> route = {}) {
  PairResult result;
  std::promise<std::uint16_t> listening;
  std::future<std::uint16_t> port = listening.get_future();

  host.port = 0;
  host.onListening = [&listening](std::uint16_t p) { listening.set_value(p); };
  auto collect = [](SideResult& side, HeadlessGame& game) {
    auto userDeal = game.onDeal;
    game.onDeal = [&side, userDeal](const DealReport& report) {
      side.deals.push_back(report);
      if (userDeal) userDeal(report);
    };
    auto userEnd = game.onEnd;
    game.onEnd = [&side, userEnd](const std::string& text) {
      side.ends.push_back(text);
      if (userEnd) userEnd(text);
    };
    auto userReady = game.onSessionReady;
    game.onSessionReady = [&side, userReady](Session& session) {
      // Emitted on the side's own thread, which alone writes the list.
      QObject::connect(&session.Connection(), &Link::MessageReceived,
                       [&side](const std::string& text) { side.received.push_back(text); });
      if (userReady) userReady(session);
    };
  };
  collect(result.host, host);
  collect(result.joiner, joiner);

  QThread* hostThread = QThread::create([&] { result.host.exitCode = RunHeadlessGame(host); });
  QThread* joinerThread = QThread::create([&] {
    if (port.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return;
    joiner.port = route ? route(port.get()) : port.get();
    result.joiner.exitCode = RunHeadlessGame(joiner);
  });
  hostThread->start();
  joinerThread->start();
  const bool finished = hostThread->wait(timeoutMs) && joinerThread->wait(timeoutMs);
  if (!finished) {
    std::fprintf(stderr, "A full game did not end within %d ms: %zu and %zu deals played\n",
                 timeoutMs, result.host.deals.size(), result.joiner.deals.size());
    std::fflush(stderr);
    std::abort();
  }
  delete hostThread;
  delete joinerThread;
  return result;
}

}  // namespace tarvelin::test
