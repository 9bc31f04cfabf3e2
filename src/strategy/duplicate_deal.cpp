/*
 * Plays one deal end to end between two thinkers. DuplicateDeal deals from the seed, and
 * RunAuction lets each thinker bid from its own copy of the state. SolveDeclarer finds, with every
 * hand open, what the declarer can make, and Settle turns the auction and those chances into the
 * host's points. Settle reads only the part of the chances that the winning bid needs, so
 * SolveDeclarer must be asked for that declarer with misere set as the winning bid is. MakesGame
 * separately checks whether a player could have made a given level.
 */
#include "strategy/duplicate_deal.h"

#include <algorithm>
#include <random>

#include "cards/bids.h"
#include "cards/deck.h"
#include "core/seats.h"
#include "strategy/deal_values.h"
#include "strategy/hand_estimate.h"
#include "strategy/positions.h"

namespace tarvelin::strategy {

namespace {

// Two cards can be discarded from twelve in 12 * 11 / 2 = 66 ways, so this count covers every
// pair.
constexpr int kAllDiscards = 66;

// The host's view of the deal as the strategy reads it: seats, dealer,
// conventions and an empty sheet.
Knowledge HostView(const Variables& dealt) {
  Knowledge k;
  Observe(k, dealt, Sight::Public);
  return k;
}

std::array<CardSet, kPlaceCount> HandsByPlace(const Variables& dealt) {
  return {SetOf(dealt.HandCntr), SetOf(dealt.HandLeft), SetOf(dealt.HandRight)};
}

// The joiner's state for the same deal: its own hand at the centre, the
// others placed by its seats.
Variables JoinerSide(const Variables& host) {
  Variables v = host;
  v.IsHost = false;
  // Seats are recomputed for the joiner. Then each player's hand is copied from the place he holds
  // on the host's side to the place he holds on the joiner's side.
  SetSeats(v);
  for (std::int16_t player : {kDummy, kHostPlayer, kJoinerPlayer})
    HandAt(v, PlaceOf(v, player)) = HandAt(host, PlaceOf(host, player));
  SortHand(v.HandCntr);
  return v;
}

// One side's bid on its turn: the thinker's, or a pass when it is not one
// the rules take.
float SideBid(Variables& v, Knowledge& k, Thinker& thinker) {
  Observe(k, v, Sight::Public);
  const BidOptions options = AllowedBids(v);
  float bid = thinker.Bid(k, options);
  // A bid the options do not let take effect is replaced by a pass before it is applied and
  // returned, so the listener records the same bid the speaker applied.
  if (!BidTakesEffect(options, v.Conv.TradeJumps, bid)) bid = kPass;
  ApplyLocalBid(v, bid);
  return bid;
}

// The declarer's hands with each of his discards, best first by the quick
// judgement, so that the best one is usually found early.
std::vector<CardSet> Discards(CardSet twelve, int strain) {
  return BestDiscards(twelve, strain, kAllDiscards);
}

}  // namespace

Variables DuplicateDeal(std::uint64_t seed, const Conventions& conventions) {
  Variables v;
  v.IsHost = true;
  v.Conv = conventions;
  v.DealNo = 1;
  v.DealerNo = kHostPlayer;
  v.PassCount = 0;
  SetSeats(v);
  // The host's shuffle of the first deal of a game with this seed.
  std::seed_seq shuffleSeed{seed, std::uint64_t{1}};
  Rng shuffle(shuffleSeed);
  MakeDeck(v);
  ShuffleDeck(v, shuffle);
  DealCards(v);
  SortHand(v.HandCntr);
  v.TurnNo = kDummy;
  v.BidCntr = v.BidLeft = v.BidRight = kNoBid;
  v.BidTurns = 0;
  v.Contract = kNoBid;
  return v;
}

Auction RunAuction(const Variables& dealt, Thinker& host, Thinker& joiner) {
  // Each side keeps its own Variables and Knowledge so that a thinker sees only what its seat
  // would, and the loop copies every bid across to the other side.
  Variables hostSide = dealt;
  Variables joinerSide = JoinerSide(dealt);
  Knowledge hostKnows;
  Knowledge joinerKnows;
  Observe(hostKnows, hostSide, Sight::Public);
  Observe(joinerKnows, joinerSide, Sight::Public);
  Auction auction;
  for (;;) {
    const std::int16_t turn = hostSide.TurnNo;
    if (turn == kDummy) {
      BidAt(hostSide, DummyPlace(hostSide)) = kPass;
      BidAt(joinerSide, DummyPlace(joinerSide)) = kPass;
    } else {
      const bool hostSpeaks = turn == kHostPlayer;
      Variables& speaker = hostSpeaks ? hostSide : joinerSide;
      Variables& listener = hostSpeaks ? joinerSide : hostSide;
      const float bid =
          SideBid(speaker, hostSpeaks ? hostKnows : joinerKnows, hostSpeaks ? host : joiner);
      // The bid is written at the place the speaker holds in the listener's copy, which differs
      // from his place in the speaker's copy.
      BidAt(listener, PlaceOf(listener, turn)) = bid;
      if (bid != kPass) listener.PassCount = 0;
      auto& highest = auction.highest[static_cast<std::size_t>(turn)];
      highest = std::max(highest, bid);
    }
    Observe(hostKnows, hostSide, Sight::Public);
    Observe(joinerKnows, joinerSide, Sight::Public);
    hostSide.TurnNo = joinerSide.TurnNo = NextPlayer(hostSide, turn);
    ++hostSide.BidTurns;
    ++joinerSide.BidTurns;
    // The joiner's copy goes through EndOfBidding too so the two copies take the same steps, but
    // only the host's answer ends the loop.
    EndOfBidding(joinerSide);
    if (EndOfBidding(hostSide)) break;
  }
  for (std::int16_t player : {kDummy, kHostPlayer, kJoinerPlayer})
    auction.bids[static_cast<std::size_t>(player)] = BidAt(hostSide, PlaceOf(hostSide, player));
  // Without a declarer place, declarerNo stays kNoPlayer, which AllPass reads as an all-pass deal.
  if (const std::optional<Place> declarer = DeclarerPlace(hostSide)) {
    auction.declarerNo = PlayerAt(hostSide, *declarer);
    auction.winning = BidAt(hostSide, *declarer);
  }
  return auction;
}

DeclarerChances SolveDeclarer(const Variables& dealt, std::int16_t player, bool misere,
                              Solver& solver) {
  const Knowledge k = HostView(dealt);
  const Place place = PlaceOf(dealt, player);
  const std::array<CardSet, kPlaceCount> dealtHands = HandsByPlace(dealt);
  const CardSet twelve = dealtHands[Index(place)] | SetOf(dealt.Talon);
  auto tableFor = [&](CardSet discard, int strain) {
    std::array<CardSet, kPlaceCount> hands = dealtHands;
    hands[Index(place)] = twelve & ~discard;
    return GameFromStart(k, hands, place, strain);
  };
  DeclarerChances chances;
  if (misere) {
    // 11 is above any ten-trick result, so the first discard solved always sets it.
    int fewest = 11;
    for (CardSet discard : Discards(twelve, kMisereStrain)) {
      fewest =
          std::min(fewest, solver.Solve(tableFor(discard, kMisereStrain), std::min(fewest, 10)));
      if (fewest == 0) break;
    }
    chances.misere = fewest;
    return chances;
  }
  for (int strain = 0; strain <= kNoTrumpStrain; ++strain) {
    // -1 marks that no discard has been solved yet, so the first discard is searched in full
    // without a Reaches check.
    int best = -1;
    for (CardSet discard : Discards(twelve, strain)) {
      const Table table = tableFor(discard, strain);
      // Only a discard that beats the best so far needs a full search.
      if (best < 0 || (best < 10 && solver.Reaches(table, best + 1))) best = solver.Solve(table);
      // Ten tricks cannot be beaten, so the remaining discards of this strain are skipped.
      if (best == 10) break;
    }
    chances.tricks[static_cast<std::size_t>(strain)] = best;
  }
  return chances;
}

Settlement Settle(const Variables& dealt, const Auction& auction, const DeclarerChances& chances,
                  Solver& solver) {
  const Knowledge k = HostView(dealt);
  const DealValues values(k);
  Settlement s;
  if (auction.AllPass()) {
    const std::array<CardSet, kPlaceCount> hands = HandsByPlace(dealt);
    const Place joiner = PlaceOf(dealt, kJoinerPlayer);
    // The host sits at the centre against the joiner's hand, so declarerTricks here holds the
    // host's tricks.
    s.declarerTricks =
        solver.Solve(AllPassFromStart(k, hands[Index(Place::Cntr)], hands[Index(joiner)]));
    // A pass count of 1 marks the first deal of the game, with no all-pass deals before it.
    s.hostPoints = static_cast<int>(values.AllPass(s.declarerTricks, 1));
    return s;
  }
  s.declarerNo = auction.declarerNo;
  const bool hostDeclares = auction.declarerNo == kHostPlayer;
  // What the declarer makes of an ending: the host's points, or their
  // opposite for the joiner.
  auto own = [&](double hostValue) { return hostDeclares ? hostValue : -hostValue; };
  if (auction.winning == kMisere) {
    s.contract = kMisere;
    s.whisted = true;
    s.declarerTricks = chances.misere;
    s.hostPoints = static_cast<int>(values.Played(kMisere, hostDeclares, chances.misere));
    return s;
  }
  const Conventions& conv = dealt.Conv;
  const int winning = static_cast<int>(auction.winning);
  // With a winning bid of 24 and Wo3WoWhist at 1, only the winning game is weighed and the
  // without-three option below is skipped.
  const bool automatic = winning == 24 && conv.Wo3WoWhist == 1;
  double best = -1e18;
  // The declarer may order any game from the winning bid up to 24, in strain game % 5, so game 17
  // uses the tricks of strain 2. Only a strictly larger value replaces the best, so ties keep the
  // lower game.
  for (int game = winning; game < 25; ++game) {
    const int tricks = chances.tricks[static_cast<std::size_t>(game % 5)];
    const auto contract = static_cast<float>(game);
    const double value = values.Defended(contract, hostDeclares, tricks);
    if (own(value) > best) {
      best = own(value);
      s.contract = contract;
      s.declarerTricks = tricks;
      s.hostPoints = static_cast<int>(value);
    }
    if (automatic) break;
  }
  // The without-three ending replaces the best game only when it is strictly better for the
  // declarer, and it is then returned at once.
  if (!automatic && conv.Wo3WoWhist == 0) {
    const double value = values.WithoutThree(auction.winning, hostDeclares);
    if (own(value) > best) {
      s.contract = auction.winning;
      s.withoutThree = true;
      s.declarerTricks = chances.tricks[static_cast<std::size_t>(winning % 5)];
      s.hostPoints = static_cast<int>(value);
      return s;
    }
  }
  const bool alwaysPlayed = s.contract >= 20 && conv.Ten == 1;
  // The defender whists when that is better for him than passing.
  const double played = values.Played(s.contract, hostDeclares, s.declarerTricks);
  const double passed = values.NotWhisted(s.contract, hostDeclares);
  // own gives the declarer's side of the value, so whisting is chosen exactly when playing on
  // leaves the declarer with less than a pass would.
  s.whisted = alwaysPlayed || own(played) < own(passed);
  return s;
}

// Returns at the first strain and discard whose table reaches the level, without solving the rest.
bool MakesGame(const Variables& dealt, std::int16_t player, int level, Solver& solver) {
  const Knowledge k = HostView(dealt);
  const Place place = PlaceOf(dealt, player);
  const std::array<CardSet, kPlaceCount> dealtHands = HandsByPlace(dealt);
  const CardSet twelve = dealtHands[Index(place)] | SetOf(dealt.Talon);
  for (int strain = 0; strain <= kNoTrumpStrain; ++strain) {
    for (CardSet discard : Discards(twelve, strain)) {
      std::array<CardSet, kPlaceCount> hands = dealtHands;
      hands[Index(place)] = twelve & ~discard;
      if (solver.Reaches(GameFromStart(k, hands, place, strain), level)) return true;
    }
  }
  return false;
}

}  // namespace tarvelin::strategy
