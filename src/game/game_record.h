#pragma once

#include "core/variables.h"
#include "scoring/sheet.h"

namespace tarvelin {

// The deal flow writes the record of the game (Variables::Record) as the deal
// goes: a new deal once the cards are dealt, each player's word, each card as
// it lands on the table, and the rest once the score sheet has been computed,
// when every hand is known to both players.
void StartDealRecord(Variables& v);
void RecordBid(Variables& v, std::int16_t playerNo);
// The card the player on turn (TurnNo) has just put on the table.
void RecordCard(Variables& v);
void FinishDealRecord(Variables& v, const SheetResult& sheet);

// The deal being played or just finished; null before the first deal.
const DealRecord* LastDeal(const Variables& v);

}  // namespace tarvelin
