#pragma once

#include <string>
#include <vector>

#include "core/deal_record.h"

namespace tarvelin {

// The record of a game as the window "Записи" writes it: short card names
// with suit signs ("Т♠", "10♥"), hands by suit, the tricks with their
// winners, and one line for each deal.

std::string ShortCard(const Card& card);
// The cards by suit (♠, ♣, ♦, ♥), each suit from the ace down.
std::string HandLine(const Hand& hand);

struct RecordedTrick {
  std::vector<DealRecord::Play> cards;  // in the order they fell
  std::vector<int> plays;               // their indexes in DealRecord::Plays
  std::int16_t winner = -1;             // player number; -1 while not complete
};
// The play cut into tricks: three cards each, two in an all-pass deal.
std::vector<RecordedTrick> TricksOf(const DealRecord& deal);

// "6 пик, играет Анна, вист", "распасовка", "мизер, играет Борис".
std::string ContractText(const GameRecord& game, const DealRecord& deal);
// "Борис — пас, Анна — 6 пик".
std::string BiddingText(const GameRecord& game, const DealRecord& deal);
// One line for the list of deals: number, dealer, game, tricks and points.
std::string DealSummary(const GameRecord& game, const DealRecord& deal);

// The deals of the record that were finished (a game left in the middle of a
// deal keeps that deal unfinished).
std::vector<const DealRecord*> FinishedDeals(const GameRecord& game);

}  // namespace tarvelin
