#pragma once

// The game for three at the table: the player at the bottom (seat 0) against
// two computer players, the one at his left (seat 1, who speaks and plays
// after him) and the one at his right (seat 2). The deal flow runs on the
// windows' thread and talks to them through TableView only; the computers
// think on a thread of their own while the flow sleeps in the event loop.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/three_deal.h"
#include "game/three_game.h"
#include "settings/three_journal.h"
#include "strategy/three_player.h"

namespace tarvelin::three {

constexpr int kPlayerSeat = 0;

// The moves of a deal as the journal keeps them (see ThreeDealLog).
std::string BidMove(float bid);
std::string OrderMove(Cards discard, float contract, bool withoutThree);
std::string WhistMove(WhistWord word);
std::string OpenMove(bool open);
std::string CardMove(int card);
// Applies a move to the deal when it fits the deal's stage and the rules;
// false (and the deal as it was) otherwise.
bool ApplyMove(Deal& deal, std::string_view move);

// The deal dealt and played over again from its log; none when the log does
// not make a whole deal by the rules.
std::optional<Deal> ReplayDeal(const Conventions& conventions, const ThreeDealLog& log);

// A game's finished deals with the sheet after each, from its journal; none
// when a deal does not replay or one follows a deal that ended the game.
struct PlayedGame {
  std::vector<DealReport> deals;
  std::vector<ThreeDealLog> logs;
  NextDeal next;
};
std::optional<PlayedGame> ReplayGame(const ThreeJournal& journal);

// What the player may be told to do, by the computer player in his seat.
struct Suggestion {
  std::string text;  // "Подсказка: ..."
  int card = -1;     // the card to play or the first of the discard
};

// A bid, order, whist word, open or closed play or card in Russian, for
// the status line and the sheet's record.
std::string BidWords(float bid);
std::string WhistWords(WhistWord word);

// The player's two-card discard and the game he orders.
struct PlayerOrder {
  float contract = kNoBid;
  bool withoutThree = false;
};

// Everything the flow shows to the player or asks of him. Each Choose...
// returns once he has answered (the windows wait on events meanwhile); the
// flow checks every answer against the rules. A view ends the game by
// throwing GameEnded from one of its waits (the window closed).
class TableView {
 public:
  virtual ~TableView() = default;

  // The names of the three seats, once per game.
  virtual void SeatNames(const std::array<std::string, kPlayers>& names) = 0;
  // The table after any change: the hands as the player may see them, the
  // bids, the talon when it lies open, the trick, the tricks taken, who acts.
  virtual void ShowDeal(const Deal& deal) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  // A computer is thinking: the busy pointer.
  virtual void SetThinking(bool thinking) = 0;
  // A pause the player watches; a click on the table ends it.
  virtual void Watch(double seconds) = 0;

  virtual float ChooseBid(const Deal& deal, const BidChoices& choices) = 0;
  // The talon face up with who takes it, until the player puts it away.
  virtual void ShowTalon(const Deal& deal, const std::string& caption) = 0;
  virtual Cards ChooseDiscard(const Deal& deal) = 0;
  virtual PlayerOrder ChooseOrder(const Deal& deal) = 0;
  virtual WhistWord ChooseWhist(const Deal& deal, const std::vector<WhistWord>& allowed) = 0;
  virtual bool ChooseOpen(const Deal& deal) = 0;
  // A card of `seat` (the player's own, or his open partner's).
  virtual int ChooseCard(const Deal& deal, int seat, Cards legal) = 0;

  // After each deal; the player continues or leaves. The last report says
  // whether the game is over.
  virtual bool ShowSheet(const std::vector<DealReport>& deals) = 0;
  // The journal could not be written (empty: it is written again).
  virtual void ShowKeepingProblem(const std::string& problem) { (void)problem; }
};

struct TableGame {
  std::string myName;
  Conventions conventions;
  std::uint64_t seed = 0;
  Effort effort;
  // Seconds: each computer word and card stays this long before the next,
  // and a full trick.
  double wordPause = 0.6;
  double trickPause = 1.0;
  // Where the game is kept while it is played; empty: nowhere.
  std::filesystem::path journal;
  // An interrupted game to go on with (its seed and conventions are used).
  std::optional<ThreeJournal> continuing;
};

// The computer player's choice for the player's seat, for the hint.
Suggestion Suggest(const Deal& deal, std::uint64_t seed, const Effort& effort);

// Plays the game until it is over or the player leaves; ends by throwing
// GameEnded (GameOver or LocalLeave). `view` gets the Suggest of its
// decisions through the hint it asks for itself.
[[noreturn]] void PlayTableGame(TableView& view, const TableGame& game);

// Runs `work` on a thread of its own and sleeps in the event loop until it
// is done: the windows stay alive while a computer thinks.
void ThinkAside(const std::function<void()>& work);

}  // namespace tarvelin::three
