/*
 * Runs one deal for three players as a state machine on a Deal: StartDeal builds the hands from a
 * pack, Bid leads to the ordering or to all-pass play, Order moves on to whisting, play or the
 * end, Whist settles the defenders' words, ChooseOpen starts a lone whister's play, and Play takes
 * cards and scores tricks. Each mutating call first checks the stage and the legality of its input
 * and returns unchanged when it fails. Callers should therefore consult AllowedBids, MayOrder,
 * AllowedWhists or LegalCards first. Cards are 32-bit masks, with text codes converting each way.
 */
#include "cards/three_deal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>

#include "cards/bids.h"

namespace tarvelin::three {

namespace {

// Index by the mask layout: card & 7 is the rank and card >> 3 the suit, so card 26 gives '9' and
// 'h', that is "9h".
constexpr std::string_view kRanks = "789TJQKA";
constexpr std::string_view kSuits = "scdh";
// Game bids are the whole numbers 0..24: value / 5 adds to six for the level and value % 5 picks
// the strain.
constexpr int kGameCount = 25;
// The first ten-level game: 20 / 5 = 4, so 6 + 4 = 10.
constexpr float kTenLevel = 20.0f;

// Only whole numbers in 0..24 count as games; any other value on the scale is not a game.
bool IsGameBid(float bid) { return bid >= 0 && bid < kGameCount && std::floor(bid) == bid; }

// bids holds each player's last word, so a player who passed stays counted.
int CountPasses(const Deal& deal) {
  return static_cast<int>(std::count(deal.bids.begin(), deal.bids.end(), kPass));
}

int FirstHand(const Deal& deal) { return NextPlayer(deal.dealer); }

void StartPlay(Deal& deal) {
  deal.stage = Stage::Playing;
  deal.leader = FirstHand(deal);
  deal.turn = deal.leader;
}

void EndDeal(Deal& deal, Ending ending) {
  deal.stage = Stage::Over;
  deal.ending = ending;
}

void StartLoneWhist(Deal& deal, int whister) {
  deal.stage = Stage::Choosing;
  deal.turn = whister;
}

}  // namespace

// Values outside 0..31 give "?", never an index out of range.
std::string CardCode(int card) {
  if (card < 0 || card > 31) return "?";
  return {kRanks[static_cast<std::size_t>(card & 7)], kSuits[static_cast<std::size_t>(card >> 3)]};
}

// Inverse of CardCode: "Th" gives rank 3 and suit 3, so 3 * 8 + 3 = 27.
int CardFromCode(const std::string& code) {
  if (code.size() != 2) return -1;
  const auto rank = kRanks.find(code[0]);
  const auto suit = kSuits.find(code[1]);
  if (rank == std::string_view::npos || suit == std::string_view::npos) return -1;
  return static_cast<int>(suit * 8 + rank);
}

// Repeated codes set the same bit, and empty text gives 0; the first bad word returns kAllCards at
// once.
Cards ParseCards(const std::string& text) {
  std::istringstream words(text);
  Cards cards = 0;
  for (std::string word; words >> word;) {
    const int card = CardFromCode(word);
    if (card < 0) return kAllCards;
    cards |= CardBit(card);
  }
  return cards;
}

// Each step clears the lowest set bit and records its index, so the list ascends: mask 0b1010
// gives {1, 3}.
std::vector<int> CardList(Cards cards) {
  std::vector<int> list;
  for (; cards; cards &= cards - 1)
    list.push_back(std::countr_zero(cards));
  return list;
}

// For example, 12 gives 6 + 12 / 5 = 8 and strain 12 % 5 = 2, so "8d"; 24 gives "10n".
std::string BidCode(float bid) {
  if (bid == kPass) return "pass";
  if (bid == kMisere) return "misere";
  if (!IsGameBid(bid)) return "?";
  static constexpr std::string_view kStrains = "scdhn";
  const int value = static_cast<int>(bid);
  return std::to_string(6 + value / 5) + kStrains[static_cast<std::size_t>(value % 5)];
}

std::string WhistWordText(WhistWord word) {
  switch (word) {
    case WhistWord::Whist:
      return "вист";
    case WhistWord::Pass:
      return "пас";
    case WhistWord::HalfWhist:
      return "полвиста";
    case WhistWord::None:
      break;
  }
  return "";
}

std::array<int, 32> ShuffledPack(Rng& rng) {
  std::array<int, 32> pack{};
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = i;
  // Fisher-Yates on our own draws: std::shuffle differs between libraries,
  // and a seeded game must deal the same everywhere.
  for (int i = 31; i > 0; --i)
    std::swap(pack[static_cast<std::size_t>(i)],
              pack[static_cast<std::size_t>(RandomBelow(rng, i + 1))]);
  return pack;
}

// With dealer 0, player 1 gets pack[0..9], player 2 gets pack[10..19] and player 0 gets
// pack[20..29]. dealt keeps the hand as dealt, while hands changes during play.
Deal StartDeal(const Conventions& conventions, int dealer, int passesBefore,
               const std::array<int, 32>& pack) {
  Deal deal;
  deal.conventions = conventions;
  deal.dealer = dealer;
  deal.passesBefore = passesBefore;
  for (int i = 0; i < kPlayers; ++i) {
    Cards hand = 0;
    for (int k = 0; k < 10; ++k)
      hand |= CardBit(pack[static_cast<std::size_t>(10 * i + k)]);
    const auto player = static_cast<std::size_t>((dealer + 1 + i) % kPlayers);
    deal.dealt[player] = hand;
    deal.hands[player] = hand;
  }
  deal.talon = CardBit(pack[30]) | CardBit(pack[31]);
  deal.turn = FirstHand(deal);
  return deal;
}

// The floor is the highest bid; when no bid is above kPass, PassExitFloor sets it from the
// convention and passesBefore.
float BidFloor(const Deal& deal) {
  float highest = kPass;
  for (float bid : deal.bids)
    highest = std::max(highest, bid);
  if (highest != kPass) return highest;
  return PassExitFloor(deal.conventions.PassExit, deal.passesBefore);
}

// With a floor of 7, the games offered are 8..24, or only 8 when TradeJumps is 1. pass keeps its
// default of true.
BidChoices AllowedBids(const Deal& deal) {
  BidChoices choices;
  if (deal.stage != Stage::Bidding) return choices;
  const float own = deal.bids[static_cast<std::size_t>(deal.turn)];
  if (own == kMisere) return choices;  // outbid: the misere bidder can only pass
  const float floor = BidFloor(deal);
  for (int i = 0; i < kGameCount; ++i) {
    if (i <= floor) continue;
    choices.games.push_back(static_cast<float>(i));
    if (deal.conventions.TradeJumps == 1) break;
  }
  choices.misere = own == kNoBid && floor < kMisere;
  return choices;
}

// AllowedBids already returns empty choices outside bidding, but pass would still read true, hence
// the stage check.
bool MayBid(const Deal& deal, float bid) {
  const BidChoices choices = AllowedBids(deal);
  if (deal.stage != Stage::Bidding) return false;
  if (bid == kPass) return choices.pass;
  if (bid == kMisere) return choices.misere;
  return std::find(choices.games.begin(), choices.games.end(), bid) != choices.games.end();
}

// Silently ignores a word MayBid rejects. The turn then moves to the next player who has not
// passed.
void Bid(Deal& deal, float bid) {
  if (!MayBid(deal, bid)) return;
  const int player = deal.turn;
  deal.bids[static_cast<std::size_t>(player)] = bid;
  deal.bidLog.emplace_back(player, bid);
  const int passes = CountPasses(deal);
  // Three passes make an all-pass contract, played from the first hand.
  if (passes == kPlayers) {
    deal.contract = kPass;
    deal.ending = Ending::AllPass;
    StartPlay(deal);
    return;
  }
  int next = NextPlayer(player);
  while (deal.bids[static_cast<std::size_t>(next)] == kPass)
    next = NextPlayer(next);
  // Two passes with a bid from the remaining player make him declarer, and he takes the talon. If
  // that player has not spoken yet (kNoBid), he still gets his turn.
  if (passes == kPlayers - 1 && deal.bids[static_cast<std::size_t>(next)] != kNoBid) {
    deal.declarer = next;
    deal.contract = deal.bids[static_cast<std::size_t>(next)];
    deal.hands[static_cast<std::size_t>(next)] |= deal.talon;
    deal.talonShown = true;
    deal.stage = Stage::Ordering;
  }
  deal.turn = next;
}

// The discard must be exactly two cards of the declarer's twelve. A misere stays a misere, and a
// game may only rise from the winning bid.
bool MayOrder(const Deal& deal, Cards discard, float contract) {
  if (deal.stage != Stage::Ordering) return false;
  const Cards hand = deal.hands[static_cast<std::size_t>(deal.declarer)];
  if (std::popcount(discard) != 2 || (discard & ~hand) != 0) return false;
  if (deal.contract == kMisere) return contract == kMisere;
  return IsGameBid(contract) && contract >= deal.contract;
}

// Giving up without three is refused when Wo3WoWhist is nonzero or for a misere. The contract is
// then forced to the winning bid.
void Order(Deal& deal, Cards discard, float contract, bool withoutThree) {
  if (withoutThree) {
    if (deal.conventions.Wo3WoWhist != 0 || deal.contract == kMisere) return;
    contract = deal.contract;
  }
  if (!MayOrder(deal, discard, contract)) return;
  const auto declarer = static_cast<std::size_t>(deal.declarer);
  deal.hands[declarer] &= ~discard;
  deal.discard = discard;
  deal.contract = contract;
  deal.withoutThree = withoutThree;
  if (withoutThree) {
    EndDeal(deal, Ending::WithoutThree);
    return;
  }
  if (contract == kMisere) {
    StartPlay(deal);
    return;
  }
  // When the Ten convention is 1, a ten-level game skips whisting: both defenders are set to
  // Whist.
  if (contract >= kTenLevel && deal.conventions.Ten == 1) {
    // A checked ten is played against both defenders, no word asked.
    for (int p = 0; p < kPlayers; ++p)
      if (p != deal.declarer) deal.whists[static_cast<std::size_t>(p)] = WhistWord::Whist;
    StartPlay(deal);
    return;
  }
  // Otherwise the defender after the declarer speaks first.
  deal.stage = Stage::Whisting;
  deal.turn = NextPlayer(deal.declarer);
}

// Level 6 gives 4, level 7 gives 2 and every other level gives 1.
int Obligation(int level) {
  switch (level) {
    case 6:
      return 4;
    case 7:
      return 2;
    default:
      return 1;
  }
}

// Half a whist is offered only as the second word, after the first defender passed, against a game
// of level 7 or lower.
std::vector<WhistWord> AllowedWhists(const Deal& deal) {
  if (deal.stage != Stage::Whisting) return {};
  std::vector<WhistWord> words{WhistWord::Whist, WhistWord::Pass};
  const int level = GameLevel(deal.contract);
  const bool secondWord = deal.whistLog.size() == 1;
  if (secondWord && deal.whistLog[0].second == WhistWord::Pass && level <= 7)
    words.push_back(WhistWord::HalfWhist);
  return words;
}

void Whist(Deal& deal, WhistWord word) {
  const std::vector<WhistWord> allowed = AllowedWhists(deal);
  if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) return;
  const int player = deal.turn;
  const int first = NextPlayer(deal.declarer);
  const int second = NextPlayer(first);
  deal.whists[static_cast<std::size_t>(player)] = word;
  deal.whistLog.emplace_back(player, word);
  // Both are read after the current word is stored, so they include it.
  const WhistWord a = deal.whists[static_cast<std::size_t>(first)];
  const WhistWord b = deal.whists[static_cast<std::size_t>(second)];
  if (deal.whistLog.size() == 1) {
    deal.turn = second;
    return;
  }
  // A third word only follows the second defender's half whist, which gives the first defender one
  // more word.
  if (deal.whistLog.size() == 3) {
    // The first defender's second word, after the other's half whist.
    if (word == WhistWord::Whist) {
      // The half whist becomes a pass so that LoneWhister finds the first defender alone.
      deal.whists[static_cast<std::size_t>(second)] = WhistWord::Pass;
      StartLoneWhist(deal, first);
    } else {
      EndDeal(deal, Ending::HalfWhisted);
    }
    return;
  }
  if (b == WhistWord::HalfWhist) {
    deal.turn = first;
  } else if (a == WhistWord::Whist && b == WhistWord::Whist) {
    StartPlay(deal);
  } else if (a == WhistWord::Whist) {
    StartLoneWhist(deal, first);
  } else if (b == WhistWord::Whist) {
    StartLoneWhist(deal, second);
  } else {
    EndDeal(deal, Ending::NotWhisted);
  }
}

void ChooseOpen(Deal& deal, bool open) {
  if (deal.stage != Stage::Choosing) return;
  deal.defendersOpen = open;
  StartPlay(deal);
}

// A lone whister needs exactly one Whist and one Pass, so after a checked ten, where both whisted,
// the result is -1.
int LoneWhister(const Deal& deal) {
  if (deal.declarer < 0 || deal.contract == kMisere) return -1;
  const int first = NextPlayer(deal.declarer);
  const int second = NextPlayer(first);
  const WhistWord a = deal.whists[static_cast<std::size_t>(first)];
  const WhistWord b = deal.whists[static_cast<std::size_t>(second)];
  if (a == WhistWord::Whist && b == WhistWord::Pass) return first;
  if (b == WhistWord::Whist && a == WhistWord::Pass) return second;
  return -1;
}

// With declarer 0, defender 1 whisting and defender 2 passing, and an open choice, players 1 and 2
// both map to 1, and 0 maps to 0.
int Controller(const Deal& deal, int player) {
  const int whister = LoneWhister(deal);
  if (whister < 0 || !deal.defendersOpen || player == deal.declarer) return player;
  return whister;
}

// Converts TrumpSuit's 1..4, with 0 for none, to a mask suit or -1.
int TrumpOf(const Deal& deal) {
  const int suit = TrumpSuit(deal.contract);
  return suit == 0 ? -1 : suit - 1;
}

// Outside play this returns 0, so Play rejects every card. An empty trick allows the whole hand;
// the lead is read from the leader's slot.
Cards LegalCards(const Deal& deal) {
  if (deal.stage != Stage::Playing) return 0;
  const Cards hand = deal.hands[static_cast<std::size_t>(deal.turn)];
  if (deal.trickCards == 0) return hand;
  const int lead = SuitOfCard(deal.trick[static_cast<std::size_t>(deal.leader)]);
  if (const Cards follow = hand & SuitCards(lead)) return follow;
  const int trump = TrumpOf(deal);
  if (trump >= 0) {
    if (const Cards trumps = hand & SuitCards(trump)) return trumps;
  }
  return hand;
}

// A card takes the lead if it is of the same suit with a higher index, or off suit and a trump.
// For example, with hearts as trump (3), 7s then As makes the ace best, and a later 7h (24) beats
// it. With trump -1, no suit matches.
int TrickWinner(const std::array<int, kPlayers>& trick, int leader, int trump) {
  int best = leader;
  for (int i = 1; i < kPlayers; ++i) {
    const int player = (leader + i) % kPlayers;
    const int card = trick[static_cast<std::size_t>(player)];
    const int top = trick[static_cast<std::size_t>(best)];
    const bool sameSuit = SuitOfCard(card) == SuitOfCard(top);
    if ((sameSuit && card > top) || (!sameSuit && SuitOfCard(card) == trump)) best = player;
  }
  return best;
}

void Play(Deal& deal, int card) {
  if (card < 0 || card > 31 || (LegalCards(deal) & CardBit(card)) == 0) return;
  const int player = deal.turn;
  const auto p = static_cast<std::size_t>(player);
  if (deal.trickCards > 0) {
    const int lead = SuitOfCard(deal.trick[static_cast<std::size_t>(deal.leader)]);
    // Failing to follow marks the lead suit void. Playing neither the lead suit nor the trump also
    // marks the trump void.
    if (SuitOfCard(card) != lead) {
      deal.voids[p] |= 1u << lead;
      const int trump = TrumpOf(deal);
      if (trump >= 0 && trump != lead && SuitOfCard(card) != trump) deal.voids[p] |= 1u << trump;
    }
  }
  deal.hands[p] &= ~CardBit(card);
  deal.playedBy[p] |= CardBit(card);
  deal.trick[p] = card;
  deal.plays.emplace_back(player, card);
  if (++deal.trickCards < kPlayers) {
    deal.turn = NextPlayer(player);
    return;
  }
  const int winner = TrickWinner(deal.trick, deal.leader, TrumpOf(deal));
  ++deal.tricks[static_cast<std::size_t>(winner)];
  // Resets the trick; the winner then leads.
  deal.trick = {-1, -1, -1};
  deal.trickCards = 0;
  deal.leader = winner;
  deal.turn = winner;
  // The misere's defenders lay their cards open once the first trick is over.
  if (deal.contract == kMisere) deal.defendersOpen = true;
  // Thirty plays make ten tricks, which ends the deal.
  if (deal.plays.size() == 30) EndDeal(deal, deal.contract == kPass ? Ending::AllPass : Ending::Played);
}

// Every hand opens once the deal is over. Before that, only defenders' hands open, and only when
// there is a declarer, so an all-pass deal shows none until the end.
bool HandOpen(const Deal& deal, int player) {
  if (deal.stage == Stage::Over) return true;
  return deal.defendersOpen && player != deal.declarer && deal.declarer >= 0;
}

}  // namespace tarvelin::three
