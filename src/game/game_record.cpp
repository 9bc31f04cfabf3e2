/*
 * Builds the record of the game in v.Record in step with the deal: StartDealRecord appends a new
 * DealRecord with its number, dealer and talon, RecordBid and RecordCard add to that last deal's
 * bids and plays, and FinishDealRecord fills in the contract, declarer, every player's dealt hand,
 * takes and host points. The later calls all work on Deals.back() and return at once when no deal
 * has been started. Every card kept is stored with its mark reset to kHeld.
 */
#include "game/game_record.h"

#include <algorithm>
#include <optional>

#include "cards/bids.h"
#include "core/seats.h"

namespace tarvelin {

namespace {

const std::string& NameOf(const Variables& v, std::int16_t playerNo) {
  return playerNo == LocalPlayer(v) ? v.MyName : v.OpponentName;
}

// Keeps rank and suit only, so a recorded card carries no table mark.
Card Plain(const Card& card) { return Card{card.Rank, card.Suit, kHeld}; }

// The declarer's hand as dealt: the ten he kept and the two he put away,
// without the talon he took.
Hand DealtBeforeTalon(const Hand& kept, const std::array<Card, 2>& discard,
                      const std::array<Card, 2>& talon) {
  // Drops every card matching a talon card, in hand or discard. Example: ten kept with both talon
  // cards among them give eight, and two discarded others make the ten dealt; a discarded talon
  // card is dropped as well.
  Hand dealt{};
  std::size_t n = 0;
  const auto add = [&](const Card& card) {
    const bool fromTalon = std::any_of(talon.begin(), talon.end(),
                                       [&card](const Card& t) { return SameCard(t, card); });
    if (!fromTalon && n < dealt.size()) dealt[n++] = Plain(card);
  };
  for (const Card& card : kept)
    add(card);
  for (const Card& card : discard)
    add(card);
  return dealt;
}

}  // namespace

void StartDealRecord(Variables& v) {
  GameRecord& record = v.Record;
  const std::int16_t host = kHostPlayer;
  const std::int16_t joiner = kJoinerPlayer;
  record.HostName = NameOf(v, host);
  record.JoinerName = NameOf(v, joiner);
  record.Variacy = v.Conv.Variacy;
  DealRecord deal;
  deal.Number = v.DealNo;
  deal.DealerNo = v.DealerNo;
  deal.Talon = {Plain(v.Talon[0]), Plain(v.Talon[1])};
  record.Deals.push_back(deal);
}

void RecordBid(Variables& v, std::int16_t playerNo) {
  // The dummy's words are never recorded.
  if (playerNo == kDummy || v.Record.Deals.empty()) return;
  v.Record.Deals.back().Bids.push_back({playerNo, BidAt(v, PlaceOf(v, playerNo))});
}

void RecordCard(Variables& v) {
  if (v.Record.Deals.empty()) return;
  const Card& card = TableAt(v, PlaceOf(v, v.TurnNo));
  if (card.Mark != kHeld) return;
  v.Record.Deals.back().Plays.push_back({v.TurnNo, Plain(card)});
}

void FinishDealRecord(Variables& v, const SheetResult& sheet) {
  if (v.Record.Deals.empty()) return;
  DealRecord& deal = v.Record.Deals.back();
  deal.Contract = v.Contract;
  // A pass or no bid leaves no declarer: DeclarerNo is -1, and Whisting and WithoutThree stay
  // false.
  const bool contracted = v.Contract != kPass && v.Contract != kNoBid;
  const std::optional<Place> declarer = contracted ? DeclarerPlace(v) : std::nullopt;
  deal.DeclarerNo = declarer ? PlayerAt(v, *declarer) : std::int16_t{-1};
  deal.Whisting = deal.DeclarerNo > 0 && v.Whisting;
  deal.WithoutThree = deal.DeclarerNo > 0 && v.WithoutThree;
  for (Place place : {Place::Cntr, Place::Left, Place::Right}) {
    const std::int16_t playerNo = PlayerAt(v, place);
    Hand hand{};
    std::transform(HandAt(v, place).begin(), HandAt(v, place).end(), hand.begin(), Plain);
    // Only the declarer's hand held the talon, so only it is rebuilt as dealt.
    if (playerNo == deal.DeclarerNo) {
      deal.Discard = {Plain(v.Discard[0]), Plain(v.Discard[1])};
      hand = DealtBeforeTalon(hand, deal.Discard, deal.Talon);
    }
    deal.Dealt[static_cast<std::size_t>(playerNo)] = hand;
  }
  deal.Settled = v.DealSettled;
  const std::int16_t local = LocalPlayer(v);
  const std::int16_t other = OtherPlayer(local);
  deal.Takes[static_cast<std::size_t>(local)] = v.OurTakes;
  deal.Takes[static_cast<std::size_t>(other)] = v.OpponentTakes;
  // Points are kept from the host's side; a joiner stores its opponent's.
  deal.HostPoints = v.IsHost ? sheet.MyPoints : sheet.OpponentPoints;
}

const DealRecord* LastDeal(const Variables& v) {
  return v.Record.Deals.empty() ? nullptr : &v.Record.Deals.back();
}

}  // namespace tarvelin
