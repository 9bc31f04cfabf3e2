#pragma once

// Deals whose verdicts a player can work out at the table, written as
// records of the game: the hands, the talon and the discard, and the cards
// in the order they fell (the player of each follows from the rules).

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/deal_record.h"
#include "strategy/card_set.h"
#include "strategy/positions.h"
#include "strategy/solver.h"
#include "strategy/verdict.h"

namespace tarvelin::known_deals {

inline Hand HandOf(const std::string& text) {
  Hand hand{};
  std::size_t n = 0;
  const strategy::CardSet set = strategy::ParseSet(text);
  for (strategy::CardSet rest = set; rest && n < hand.size(); rest &= rest - 1)
    hand[n++] = strategy::CardAt(strategy::Lowest(rest));
  return hand;
}

inline Card CardOf(const std::string& text) {
  return strategy::CardAt(strategy::Lowest(strategy::ParseSet(text)));
}

// Appends the cards to the record, each played by the seat whose turn it is.
inline void PlayCards(DealRecord& deal, const std::string& cards) {
  using namespace strategy;
  Table table;
  table.trump = TrumpOf(deal.Contract);
  const std::int16_t nonDealer = deal.DealerNo == 1 ? 2 : 1;
  const std::int16_t bySeat[3] = {0, nonDealer, deal.DealerNo};
  // Replay what is there already, then the new cards.
  int leader = 0;
  int played = 0;
  std::array<int, 3> trick{-1, -1, -1};
  const auto add = [&](const Card& card, bool record) {
    const int seat = (leader + played) % 3;
    if (record) deal.Plays.push_back({bySeat[seat], card});
    trick[static_cast<std::size_t>(played)] = IndexOf(card);
    if (++played == 3) {
      leader = TrickWinner(table, trick, leader);
      played = 0;
    }
  };
  const std::vector<DealRecord::Play> before = deal.Plays;
  for (const DealRecord::Play& play : before)
    add(play.Played, false);
  std::istringstream words(cards);
  std::string word;
  while (words >> word)
    add(CardOf(word), true);
}

// A game of the host, dealer of the deal, against the joiner; the dummy
// leads, then the joiner, then the host. The host holds eight spades, the
// ace of diamonds and the seven of hearts; the dummy six clubs from the ace
// and four small diamonds; the joiner the other hearts and the king, queen
// and jack of diamonds. The talon (the two small clubs) was put away.
inline DealRecord HostsGame(float contract) {
  DealRecord deal;
  deal.Number = 1;
  deal.DealerNo = 1;
  deal.Dealt[0] = HandOf("AC KC QC JC 10C 9C 10D 9D 8D 7D");
  deal.Dealt[1] = HandOf("AS KS QS JS 10S 9S 8S 7S AD 7H");
  deal.Dealt[2] = HandOf("AH KH QH JH 10H 9H 8H KD QD JD");
  deal.Talon = {CardOf("8C"), CardOf("7C")};
  deal.Discard = deal.Talon;
  deal.Bids = {{2, kPass}, {1, contract}};
  deal.Contract = contract;
  deal.DeclarerNo = 1;
  deal.Whisting = true;
  return deal;
}

// The host's six no trumps, played to the end: the dummy led a diamond,
// which let the host in to run all his spades, nine tricks to one. Led clubs,
// the dummy would have run six of them and held him to four.
inline DealRecord GivenAwayByTheLead() {
  DealRecord deal = HostsGame(4);
  PlayCards(deal,
            "10D JD AD  AS 9C 8H  KS 10C 9H  QS JC 10H  JS QC JH  10S KC QH"
            "  9S AC KH  8S 9D QD  7S 8D KD  7H 7D AH");
  deal.Takes = {0, 9, 1};
  return deal;
}

// A misere of the host, who plays right after the dummy (the joiner deals).
inline DealRecord HostsMisere(const std::string& host, const std::string& dummy,
                              const std::string& joiner) {
  DealRecord deal;
  deal.Number = 1;
  deal.DealerNo = 2;
  deal.Dealt[0] = HandOf(dummy);
  deal.Dealt[1] = HandOf(host);
  deal.Dealt[2] = HandOf(joiner);
  deal.Talon = {CardOf("KH"), CardOf("AH")};
  deal.Discard = deal.Talon;
  deal.Bids = {{1, kMisere}, {2, kPass}};
  deal.Contract = kMisere;
  deal.DeclarerNo = 1;
  deal.Whisting = true;
  return deal;
}

// The host's misere is caught only if the dummy leads the seven of spades
// under his lone eight: the joiner holds no spade to go over it.
inline DealRecord CatchableMisere() {
  return HostsMisere("8S 9C 8C 7C 9D 8D 7D 9H 8H 7H", "AS KS QS JS 10S 9S 7S 10C 10D 10H",
                     "AC KC QC JC AD KD QD JD QH JH");
}

// Eight spades and two sevens: nobody can lead spades, and the sevens go
// under everything.
inline DealRecord SafeMisere() {
  return HostsMisere("AS KS QS JS 10S 9S 8S 7S 7C 7D", "AC KC QC JC 10C 9C 8C 10D 9D 8D",
                     "AD KD QD JD QH JH 10H 9H 8H 7H");
}

// A whisted deal of the contract, dealt at random and played out with random
// legal cards; the dealer and the declarer are drawn too.
inline DealRecord RandomPlayedDeal(std::mt19937_64& rng, float contract) {
  using namespace strategy;
  std::vector<int> pack(32);
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = i;
  std::shuffle(pack.begin(), pack.end(), rng);
  DealRecord deal;
  deal.Number = 1;
  deal.DealerNo = static_cast<std::int16_t>(1 + rng() % 2);
  for (std::size_t h = 0; h < 3; ++h) {
    for (std::size_t i = 0; i < 10; ++i)
      deal.Dealt[h][i] = CardAt(pack[h * 10 + i]);
  }
  deal.Talon = {CardAt(pack[30]), CardAt(pack[31])};
  deal.Discard = deal.Talon;
  deal.DeclarerNo = static_cast<std::int16_t>(1 + rng() % 2);
  deal.Contract = contract;
  deal.Whisting = true;

  const std::int16_t nonDealer = deal.DealerNo == 1 ? 2 : 1;
  const std::int16_t bySeat[3] = {0, nonDealer, deal.DealerNo};
  Table table;
  table.goal = GoalOf(contract);
  table.trump = TrumpOf(contract);
  for (int seat = 0; seat < 3; ++seat)
    table.hands[static_cast<std::size_t>(seat)] =
        SetOf(deal.Dealt[static_cast<std::size_t>(bySeat[seat])]);
  table.counted = GameSeatOf(deal, deal.DeclarerNo);
  int taken = 0;
  for (int n = 0; n < 30; ++n) {
    std::vector<int> choices;
    for (CardSet rest = LegalCards(table); rest; rest &= rest - 1)
      choices.push_back(Lowest(rest));
    const int card = choices[rng() % choices.size()];
    deal.Plays.push_back({bySeat[table.ToMove()], CardAt(card)});
    bool took = false;
    table = AfterCard(table, card, took);
    if (took) ++taken;
  }
  deal.Takes[static_cast<std::size_t>(deal.DeclarerNo)] = static_cast<std::int16_t>(taken);
  deal.Takes[static_cast<std::size_t>(3 - deal.DeclarerNo)] = static_cast<std::int16_t>(10 - taken);
  return deal;
}

inline void Settle(DealRecord& deal, std::int16_t hostTakes) {
  deal.Settled = true;
  deal.Takes[1] = hostTakes;
  deal.Takes[2] = static_cast<std::int16_t>(10 - hostTakes);
}

}  // namespace tarvelin::known_deals
