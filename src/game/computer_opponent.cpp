#include "game/computer_opponent.h"

#include "game/game_journal.h"

namespace tarvelin {

ComputerOpponent::ComputerOpponent(std::uint16_t port, std::optional<std::uint64_t> seed,
                                   Pacing pacing, const Journal* continueFrom) {
  if (continueFrom != nullptr) {
    // The opponent keeps no file: its side is the player's journal mirrored.
    Journal own;
    for (const JournalEntry& entry : continueFrom->Entries)
      own.Entries.push_back(MirrorEntry(entry));
    game_.continueGame = true;
    game_.continueJournal = std::move(own);
  }
  game_.host = false;
  game_.joinHost = "127.0.0.1";
  game_.port = port;
  game_.seed = seed;
  game_.pacing = pacing;
  game_.strategy = HeadlessGame::Strategy::Strong;
  // The thread reads game_ through this, so every field is set before it starts.
  thread_.reset(QThread::create([this] { RunHeadlessGame(game_); }));
  thread_->start();
}

ComputerOpponent::~ComputerOpponent() { thread_->wait(); }

}  // namespace tarvelin
