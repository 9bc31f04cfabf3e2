#pragma once

// A deal brought to one of the local player's decisions the way the deal flow
// brings it there, every sight the flow would give the player reported to a
// callback, and the same deal with the cards the player has not been shown
// lying differently.

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "cards/bids.h"
#include "cards/deck.h"
#include "cards/play.h"
#include "core/random.h"
#include "core/seats.h"
#include "core/variables.h"
#include "strategy/card_set.h"
#include "strategy/knowledge.h"

namespace tarvelin::test {

using strategy::CardSet;
using strategy::Sight;
using SightSink = std::function<void(Sight, Place)>;

enum class Moment {
  Bidding,    // the local player's first word
  Declaring,  // the local player won the bidding and discards
  Defending,  // the other player declares; cards have been played
  AllPass,    // an all-pass deal; cards have been played
};

struct DealPlan {
  const char* name = "";
  std::uint64_t seed = 1;
  bool host = true;
  std::int16_t dealer = 1;
  Moment moment = Moment::Bidding;
  float bid = 0;  // the declarer's winning bid, or the contract
  int cardsBefore = 0;
};

inline void PrintTo(const DealPlan& plan, std::ostream* out) { *out << plan.name; }

// How the cards the local player has not seen differ from the plain deal.
struct Variation {
  std::vector<std::pair<int, int>> swaps;  // cards exchanged right after the deal
  CardSet discard = 0;                     // the declarer's discard, when given
  std::vector<int> plays;                  // the cards played, when given
};

namespace deal_detail {

inline Card& Find(Variables& v, int index) {
  for (Hand* hand : {&v.HandLeft, &v.HandRight, &v.HandCntr}) {
    for (Card& card : *hand) {
      if (strategy::IndexOf(card) == index) return card;
    }
  }
  for (Card& card : v.Talon) {
    if (strategy::IndexOf(card) == index) return card;
  }
  return v.Talon[0];
}

inline void Swap(Variables& v, int a, int b) {
  Card& first = Find(v, a);
  Card& second = Find(v, b);
  std::swap(first.Rank, second.Rank);
  std::swap(first.Suit, second.Suit);
}

// The cards a place may play now: follow suit, else trump, else anything.
inline std::vector<int> Playable(const Variables& v, Place place) {
  const Hand& hand = HandAt(v, place);
  auto holds = [&](std::int16_t suit) {
    return std::any_of(hand.begin(), hand.end(),
                       [&](const Card& c) { return c.Mark == kHeld && c.Suit == suit; });
  };
  const std::int16_t trump = TrumpSuit(v.Contract);
  std::int16_t only = 0;
  if (v.LeadSuit != 0 && holds(v.LeadSuit)) {
    only = v.LeadSuit;
  } else if (v.LeadSuit != 0 && trump != 0 && holds(trump)) {
    only = trump;
  }
  std::vector<int> cards;
  for (int k = 0; k < 10; ++k) {
    const Card& card = hand[static_cast<std::size_t>(k)];
    if (card.Mark == kHeld && (only == 0 || card.Suit == only)) cards.push_back(k);
  }
  return cards;
}

// One card by the place on turn, as the flow puts it on the table: the local
// player's own, the dummy's played by the local defender, or the peer's.
inline void PlayOne(Variables& v, int index, const SightSink& sink) {
  const Place place = PlaceOf(v, v.TurnNo);
  Hand& hand = HandAt(v, place);
  int k = 0;
  while (k < 9 && strategy::IndexOf(hand[static_cast<std::size_t>(k)]) != index)
    ++k;
  if (place == Place::Cntr) {
    PlayCntrCard(v, k);
  } else if (v.TurnNo == kDummy && !LocalIsDeclarer(v)) {
    PlayDummyCard(v, place, k);
  } else {
    ApplyPeerCard(v, hand[static_cast<std::size_t>(k)]);
  }
  v.CardPlayed = false;
  sink(Sight::CardPlayed, place);
  const bool allPass = v.Contract == kPass;
  int onTable = 0;
  for (Place p : {Place::Cntr, Place::Left, Place::Right})
    onTable += TableAt(v, p).Mark == kHeld ? 1 : 0;
  if (onTable == (allPass ? 2 : 3)) {
    if (allPass) {
      DecidePassTrick(v);
    } else {
      DecideTrick(v);
    }
    v.LeadSuit = 0;
    v.TableLeft.Mark = v.TableRight.Mark = v.TableCntr.Mark = kPlayed;
    sink(Sight::Public, Place::Cntr);
    return;
  }
  do {
    v.TurnNo = NextPlayer(v, v.TurnNo);
  } while (allPass && v.TurnNo == kDummy);
}

// The declarer's discard when none is given: his two lowest cards outside
// the trump suit.
inline CardSet PlainDiscard(CardSet twelve, float contract) {
  const int trump = TrumpSuit(contract) - 1;
  std::vector<int> cards;
  for (CardSet rest = twelve; rest; rest &= rest - 1) {
    const int card = strategy::Lowest(rest);
    if (strategy::SuitOf(card) != trump) cards.push_back(card);
  }
  std::stable_sort(cards.begin(), cards.end(),
                   [](int a, int b) { return strategy::RankOf(a) < strategy::RankOf(b); });
  return strategy::Bit(cards[0]) | strategy::Bit(cards[1]);
}

}  // namespace deal_detail

// Whether the local player is to play: his own card, or the dummy's when he
// defends.
inline bool LocalToPlay(const Variables& v) {
  return v.TurnNo == LocalPlayer(v) || (v.TurnNo == kDummy && !LocalIsDeclarer(v));
}

// Builds the deal in `v` (which a player under test may watch) and returns the
// cards played before the decision. At a moment of the play, cards are played
// until at least `cardsBefore` have gone and the local player is to play.
inline std::vector<int> BuildDeal(const DealPlan& plan, const Variation& variation, Variables& v,
                                  const SightSink& sink) {
  using namespace deal_detail;
  v = Variables{};
  v.IsHost = plan.host;
  v.DealerNo = plan.dealer;
  v.DealNo = 1;
  SetSeats(v);
  Rng rng(plan.seed);
  MakeDeck(v);
  ShuffleDeck(v, rng);
  DealCards(v);
  for (const auto& [a, b] : variation.swaps)
    Swap(v, a, b);
  SortHand(v.HandCntr);
  const Place other = PlaceOf(v, LocalPlayer(v) == kHostPlayer ? kJoinerPlayer : kHostPlayer);
  v.TurnNo = kDummy;
  v.BidCntr = v.BidLeft = v.BidRight = kNoBid;
  BidAt(v, DummyPlace(v)) = kPass;
  v.BidTurns = 1;
  sink(Sight::Public, Place::Cntr);

  std::vector<int> plays;
  switch (plan.moment) {
    case Moment::Bidding:
      v.TurnNo = LocalPlayer(v);
      // The local player speaks second: the other player's word is on the table.
      if (v.DealerNo == LocalPlayer(v)) {
        BidAt(v, other) = plan.bid;
        v.BidTurns = 2;
      }
      sink(Sight::Public, Place::Cntr);
      break;
    case Moment::Declaring:
      v.BidCntr = plan.bid;
      BidAt(v, other) = kPass;
      v.BidTurns = 3;
      v.TableLeft.Mark = v.TableRight.Mark = v.TableCntr.Mark = kPlayed;
      sink(Sight::Public, Place::Cntr);
      sink(Sight::Talon, Place::Cntr);
      for (std::size_t i = 0; i < 10; ++i)
        v.HandWithTalon[i] = v.HandCntr[i];
      v.HandWithTalon[10] = v.Talon[0];
      v.HandWithTalon[11] = v.Talon[1];
      SortHand(v.HandWithTalon);
      v.DiscardMarks.fill(0);
      v.Discarding = true;
      break;
    case Moment::Defending: {
      v.BidCntr = kPass;
      BidAt(v, other) = plan.bid;
      v.BidTurns = 3;
      v.TableLeft.Mark = v.TableRight.Mark = v.TableCntr.Mark = kPlayed;
      sink(Sight::Public, Place::Cntr);
      sink(Sight::Talon, Place::Cntr);
      // The declarer's new hand, discard and contract arrive from the wire.
      Hand& declarer = HandAt(v, other);
      const CardSet twelve = strategy::SetOf(declarer) | strategy::SetOf(v.Talon);
      const CardSet discard =
          variation.discard ? variation.discard : PlainDiscard(twelve, plan.bid);
      int slot = 0;
      int out = 0;
      for (CardSet rest = twelve; rest; rest &= rest - 1) {
        const Card card = strategy::CardAt(strategy::Lowest(rest));
        if (discard & strategy::Bit(strategy::Lowest(rest))) {
          v.Discard[static_cast<std::size_t>(out++)] = card;
        } else {
          declarer[static_cast<std::size_t>(slot++)] = card;
        }
      }
      v.Contract = plan.bid;
      sink(Sight::Public, Place::Cntr);
      v.Whisting = true;
      v.TurnNo = kDummy;
      sink(Sight::HandFaceUp, DummyPlace(v));
      break;
    }
    case Moment::AllPass:
      v.BidCntr = kPass;
      BidAt(v, other) = kPass;
      v.BidTurns = 3;
      v.Contract = kPass;
      v.PassCount = 1;
      v.TurnNo = NonDealer(v);
      v.TableLeft.Mark = v.TableRight.Mark = v.TableCntr.Mark = kPlayed;
      sink(Sight::Public, Place::Cntr);
      break;
  }
  if (plan.moment == Moment::Defending || plan.moment == Moment::AllPass) {
    Rng play(plan.seed + 99);
    for (int n = 0; n < plan.cardsBefore || !LocalToPlay(v); ++n) {
      int index = 0;
      if (n < static_cast<int>(variation.plays.size())) {
        index = variation.plays[static_cast<std::size_t>(n)];
      } else {
        const Place place = PlaceOf(v, v.TurnNo);
        const std::vector<int> cards = Playable(v, place);
        const int k =
            cards[static_cast<std::size_t>(RandomBelow(play, static_cast<int>(cards.size())))];
        index = strategy::IndexOf(HandAt(v, place)[static_cast<std::size_t>(k)]);
      }
      plays.push_back(index);
      PlayOne(v, index, sink);
    }
  }
  return plays;
}

// Swaps between the cards of `hidden` holdings (places, and the talon when
// `talonHidden`) as they were dealt, leaving alone every card played before the
// decision and keeping every suit out of a place that has shown it void.
inline std::vector<std::pair<int, int>> HiddenSwaps(
    const DealPlan& plan, const std::vector<Place>& hidden, bool talonHidden,
    const std::vector<int>& played, const strategy::Knowledge& seen, std::uint64_t seed) {
  Variables dealt;
  BuildDeal({plan.name, plan.seed, plan.host, plan.dealer, Moment::Bidding}, {}, dealt,
            [](Sight, Place) {});
  std::vector<CardSet> holdings;
  std::vector<unsigned> voids;
  for (Place place : hidden) {
    holdings.push_back(strategy::SetOf(HandAt(dealt, place)));
    voids.push_back(seen.voids[strategy::Index(place)]);
  }
  if (talonHidden) {
    holdings.push_back(strategy::SetOf(dealt.Talon));
    voids.push_back(0);
  }
  CardSet fixed = 0;
  for (int card : played)
    fixed |= strategy::Bit(card);
  auto allowed = [&](int card, std::size_t holding) {
    return (voids[holding] & (1u << strategy::SuitOf(card))) == 0;
  };
  Rng rng(seed);
  std::vector<std::pair<int, int>> swaps;
  for (int attempt = 0; attempt < 400 && swaps.size() < 8; ++attempt) {
    const auto h1 = static_cast<std::size_t>(RandomBelow(rng, static_cast<int>(holdings.size())));
    const auto h2 = static_cast<std::size_t>(RandomBelow(rng, static_cast<int>(holdings.size())));
    if (h1 == h2) continue;
    const int a = RandomBelow(rng, 32);
    const int b = RandomBelow(rng, 32);
    if (!(holdings[h1] & strategy::Bit(a)) || !(holdings[h2] & strategy::Bit(b))) continue;
    if ((fixed & (strategy::Bit(a) | strategy::Bit(b))) || !allowed(a, h2) || !allowed(b, h1))
      continue;
    holdings[h1] = (holdings[h1] & ~strategy::Bit(a)) | strategy::Bit(b);
    holdings[h2] = (holdings[h2] & ~strategy::Bit(b)) | strategy::Bit(a);
    swaps.emplace_back(a, b);
  }
  return swaps;
}

// Another discard the declarer could have made, given the cards he played and
// the suits he showed void.
inline CardSet OtherDiscard(const Variables& first, const strategy::Knowledge& seen,
                            Place declarer) {
  const CardSet twelve = strategy::SetOf(HandAt(first, declarer)) | strategy::SetOf(first.Discard);
  const CardSet now = strategy::SetOf(first.Discard);
  CardSet mustGo = 0;
  for (int suit = 0; suit < 4; ++suit) {
    if (seen.voids[strategy::Index(declarer)] & (1u << suit))
      mustGo |= twelve & strategy::SuitMask(suit);
  }
  const CardSet free = twelve & ~seen.playedBy[strategy::Index(declarer)];
  for (CardSet a = free; a; a &= a - 1) {
    for (CardSet b = a & (a - 1); b; b &= b - 1) {
      const CardSet pair = strategy::Bit(strategy::Lowest(a)) | strategy::Bit(strategy::Lowest(b));
      if (pair != now && (mustGo & ~pair & ~seen.playedBy[strategy::Index(declarer)]) == 0)
        return pair;
    }
  }
  return now;
}

}  // namespace tarvelin::test
