#pragma once

// The rules of one deal of the classic game for three: three hands of ten and a
// talon of two, the bidding from the dealer's left, the talon, discard and
// contract, each defender's whist or pass, the lone whister's open or closed
// play, the play by three and the all-pass deal. Standard library only; the
// two-handed rules beside it are not used here.
//
// Players are numbered 0, 1, 2 in seat order: player i + 1 speaks and plays
// after player i. The player after the dealer speaks first and leads the
// first trick.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bid.h"
#include "core/random.h"
#include "core/variables.h"

namespace tarvelin::three {

constexpr int kPlayers = 3;

// A set of cards as a 32-bit mask: bit 8 * suit + rank, suit 0 пик, 1 треф,
// 2 бубен, 3 черв, rank 0 the seven .. 7 the ace (the layout the solver uses).
using Cards = std::uint32_t;
constexpr Cards kAllCards = 0xFFFFFFFFu;
constexpr Cards CardBit(int card) { return Cards{1} << card; }
constexpr int SuitOfCard(int card) { return card >> 3; }
constexpr Cards SuitCards(int suit) { return Cards{0xFF} << (8 * suit); }
constexpr int NextPlayer(int player) { return (player + 1) % kPlayers; }

// "7s", "Th", "Ad": rank 7 8 9 T J Q K A, suit s c d h.
std::string CardCode(int card);
// The code's card, or -1 for anything else.
int CardFromCode(const std::string& code);
// "7s Th Ad": the cards of the codes; kAllCards when a word is not a card.
Cards ParseCards(const std::string& text);
// The cards in ascending index order.
std::vector<int> CardList(Cards cards);

// "6s".."10n", "misere", "pass" for a bid or contract on the common scale.
std::string BidCode(float bid);

enum class Stage {
  Bidding,
  Ordering,   // the declarer has taken the talon and discards and orders
  Whisting,   // the defenders say whist or pass in turn
  Choosing,   // a lone whister plays open or closed
  Playing,
  Over,
};

enum class WhistWord { None, Whist, Pass, HalfWhist };
std::string WhistWordText(WhistWord word);  // "вист", "пас", "полвиста"

// How a deal ended, for the score.
enum class Ending {
  AllPass,       // everyone passed; ten tricks played by three
  Played,        // a game or misere played out
  NotWhisted,    // both defenders passed
  HalfWhisted,   // one defender passed, the other said half a whist
  WithoutThree,  // the declarer gave up three tricks without whists
};

struct Deal {
  Conventions conventions;
  int dealer = 0;
  // All-pass deals in a row before this deal: sets the lowest game after them
  // and the price of the next all-pass deal.
  int passesBefore = 0;

  std::array<Cards, kPlayers> dealt{};  // as dealt
  std::array<Cards, kPlayers> hands{};  // held now (the declarer's with the talon, less the discard)
  Cards talon = 0;
  Cards discard = 0;
  bool talonShown = false;  // the declarer took it face up

  Stage stage = Stage::Bidding;
  int turn = 0;  // who speaks, orders, whists, chooses or plays now

  // The bidding: each player's last word (kNoBid before his first) and the log.
  std::array<float, kPlayers> bids{kNoBid, kNoBid, kNoBid};
  std::vector<std::pair<int, float>> bidLog;

  int declarer = -1;
  float contract = kNoBid;  // kPass for an all-pass deal
  bool withoutThree = false;

  std::array<WhistWord, kPlayers> whists{};  // the defenders' final words
  std::vector<std::pair<int, WhistWord>> whistLog;
  // Both defenders' cards lie face up: a lone whister's open play, or a misere
  // after its first trick.
  bool defendersOpen = false;
  Ending ending = Ending::Played;

  // The play.
  int leader = 0;
  std::array<int, kPlayers> trick{-1, -1, -1};  // by player; -1 no card yet
  int trickCards = 0;
  std::vector<std::pair<int, int>> plays;  // player, card, in the order played
  std::array<int, kPlayers> tricks{};
  std::array<Cards, kPlayers> playedBy{};
  std::array<unsigned, kPlayers> voids{};  // bit s: showed out of suit s
};

// The pack shuffled: 32 card indexes in deal order.
std::array<int, 32> ShuffledPack(Rng& rng);

// A new deal: player (dealer + 1 + i) % 3 gets pack[10 i .. 10 i + 9], the
// talon is pack[30], pack[31].
Deal StartDeal(const Conventions& conventions, int dealer, int passesBefore,
               const std::array<int, 32>& pack);

// --- The bidding ---

// Every game bid must lie above this: the highest bid so far, or after
// all-pass deals, before any game was bid, the floor of the exit convention.
float BidFloor(const Deal& deal);

struct BidChoices {
  std::vector<float> games;  // ascending
  bool misere = false;
  bool pass = true;
};
// What the player to speak may say: any game above the floor (only the next
// one when jumps are forbidden), misere as his first word while no game
// above misere has been bid; a misere bidder has no further word but pass.
BidChoices AllowedBids(const Deal& deal);
bool MayBid(const Deal& deal, float bid);
// Applies the word of the player to speak (it must be allowed) and moves on:
// to the next player still in, or, when two have passed, to the declarer's
// ordering; when all three have passed, to the all-pass play.
void Bid(Deal& deal, float bid);

// --- The talon and the contract ---

// The lowest game the declarer may order: the winning bid (misere stays a
// misere).
bool MayOrder(const Deal& deal, Cards discard, float contract);
// The declarer discards two of his twelve cards and orders the contract (for
// a misere, the misere). withoutThree gives up three tricks at the winning
// bid's level without play, only when the conventions allow it.
void Order(Deal& deal, Cards discard, float contract, bool withoutThree = false);

// --- The whisting ---

// The obligation of the defence: tricks the defenders must take between them
// against a game of this level.
int Obligation(int level);
std::vector<WhistWord> AllowedWhists(const Deal& deal);
void Whist(Deal& deal, WhistWord word);
// The lone whister (whist against a pass) lays both defenders' hands face up
// and plays them both, or plays closed, each defender his own cards.
void ChooseOpen(Deal& deal, bool open);
// The player who chooses the cards of `player`: himself, or the lone whister
// for his partner's open hand.
int Controller(const Deal& deal, int player);
// The defender who whisted alone (the other passed), or -1.
int LoneWhister(const Deal& deal);

// --- The play ---

int TrumpOf(const Deal& deal);  // suit 0..3, or -1 without trumps
// The cards the player to move may play: follow suit, else trump, else any.
Cards LegalCards(const Deal& deal);
// Plays a legal card of the player to move; after the third card the trick
// goes to its winner, who leads next; after the tenth trick the deal is over.
void Play(Deal& deal, int card);
// The winner of a full trick led by `leader`.
int TrickWinner(const std::array<int, kPlayers>& trick, int leader, int trump);

// Whether the player's cards lie face up for everyone now.
bool HandOpen(const Deal& deal, int player);

}  // namespace tarvelin::three
