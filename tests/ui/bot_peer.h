#pragma once

// The computer player on its own thread as the other side of a game played
// through the windows on the main thread.

#include <QThread>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/headless.h"
#include "game/scripted_player.h"
#include "game/session.h"
#include "net/link.h"
#include "ui/play/windowed_game.h"

namespace tarvelin::test {

struct BotPeer {
  HeadlessGame game;
  Script script;
  Seen seen;
  Session* session = nullptr;
  int exitCode = -1;
  std::vector<DealReport> deals;
  std::vector<std::string> ends;
  // Whether the peer had been told of a closed window ("Kerbo015:") by its
  // final report: handled, or still waiting when the connection went (a side
  // that is not handling messages, at the talon say, ends on the close).
  bool toldOfClosedWindow = false;
  // The text of every message it received (tag and payload, as they came
  // off the wire).
  std::vector<std::string> received;
  QThread* thread = nullptr;

  explicit BotPeer(bool host) {
    game.host = host;
    game.joinHost = "127.0.0.1";
    game.port = 0;
    game.name = "Бот";
    game.seed = 7;
    game.pacing = Pacing::None();
    game.connectRetrySeconds = 10;
  }

  ~BotPeer() {
    if (thread != nullptr) {
      thread->wait(20000);
      delete thread;
    }
  }

  void Start() {
    game.onDeal = [this](const DealReport& report) { deals.push_back(report); };
    game.onEnd = [this](const std::string& text) {
      ends.push_back(text);
      if (session == nullptr) return;
      const Variables& v = session->State();
      toldOfClosedWindow =
          v.LinkLost || std::any_of(v.Inbox.begin(), v.Inbox.end(), [](const InboxEntry& entry) {
            return entry.Text == "Kerbo015:";
          });
    };
    UseScript(game, script, &seen, &session);
    // Handled messages leave the inbox, so they are recorded as they arrive
    // (on the peer's thread; read only after Finish).
    game.onSessionReady = [this, ready = game.onSessionReady](Session& s) {
      if (ready) ready(s);
      QObject::connect(&s.Connection(), &Link::MessageReceived,
                       [this](const std::string& text) { received.push_back(text); });
    };
    thread = QThread::create([this] { exitCode = RunHeadlessGame(game); });
    thread->start();
  }

  bool Finish(int ms = 20000) { return thread->wait(ms); }

  // Joins `host` (a windowed game on the test's thread) once it listens.
  void JoinWhenListening(WindowedGame& host) {
    host.onListening = [this](std::uint16_t port) {
      game.port = port;
      Start();
    };
  }
};

}  // namespace tarvelin::test
