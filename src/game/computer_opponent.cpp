#include "game/computer_opponent.h"

namespace tarvelin {

ComputerOpponent::ComputerOpponent(std::uint16_t port, std::optional<std::uint64_t> seed,
                                   Pacing pacing) {
  game_.host = false;
  game_.joinHost = "127.0.0.1";
  game_.port = port;
  game_.seed = seed;
  game_.pacing = pacing;
  game_.strategy = HeadlessGame::Strategy::Strong;
  thread_.reset(QThread::create([this] { RunHeadlessGame(game_); }));
  thread_->start();
}

ComputerOpponent::~ComputerOpponent() { thread_->wait(); }

}  // namespace tarvelin
