/*
 * Replays a played-out deal of three through the double-dummy Solver and charges each card with
 * what it cost the player's side. OpeningHands rebuilds the three hands at the first lead by seat.
 * JudgeDeal then walks the plays in order, checks each one's seat and legality, and solves the
 * position after every card. A card that worsens the best trick count for its side is recorded as
 * a loss, together with a card that would have kept the value. The two-argument JudgeDeal reuses
 * the caller's Solver table across deals; the other makes a small one for a single deal.
 */
#include "strategy/verdict.h"

#include <algorithm>

#include "core/seats.h"
#include "strategy/positions.h"

namespace tarvelin::strategy {

namespace {

// Seat 0 is player 0, seat 1 the non-dealer and seat 2 the dealer, which is the inverse of
// GameSeatOf.
std::int16_t PlayerAtSeat(const DealRecord& deal, int seat) {
  if (seat == 0) return 0;
  const std::int16_t nonDealer = OtherPlayer(deal.DealerNo);
  return seat == 1 ? nonDealer : deal.DealerNo;
}

// The hands at the opening lead, by seat; nothing when they are not three
// tens of different cards.
std::optional<std::array<CardSet, 3>> OpeningHands(const DealRecord& deal) {
  std::array<CardSet, 3> hands{};
  CardSet all = 0;
  for (int seat = 0; seat < 3; ++seat) {
    const std::int16_t playerNo = PlayerAtSeat(deal, seat);
    // The declarer's hand is what he kept after discarding; the others are as dealt.
    const Hand hand =
        playerNo == deal.DeclarerNo ? deal.Kept() : deal.Dealt[static_cast<std::size_t>(playerNo)];
    CardSet set = 0;
    for (const Card& card : hand) {
      if (!IsPackCard(card)) return std::nullopt;
      set |= Bit(IndexOf(card));
    }
    // Rejects a hand that is not exactly ten cards or that shares a card with an earlier seat.
    if (Count(set) != 10 || (set & all) != 0) return std::nullopt;
    all |= set;
    hands[static_cast<std::size_t>(seat)] = set;
  }
  return hands;
}

// A card that keeps the value of the position for the side to move, of the
// played card's suit when there is one.
int BetterCard(Solver& solver, const Table& table, int played) {
  const std::vector<CardValue> values = solver.Values(table);
  if (values.empty()) return kNoCard;
  const bool maximizer = WantsCountedTricks(table, table.ToMove());
  const auto better = [maximizer](int a, int b) { return maximizer ? a > b : a < b; };
  // The best value for the side to move: the most counted tricks if it wants them, otherwise the
  // fewest.
  int bestValue = values.front().tricks;
  for (const CardValue& value : values) {
    if (better(value.tricks, bestValue)) bestValue = value.tricks;
  }
  int chosen = kNoCard;
  // Among the cards reaching that value, the first in Values order wins, unless a later one
  // matches the played card's suit and the chosen one does not.
  for (const CardValue& value : values) {
    if (value.tricks != bestValue) continue;
    if (chosen == kNoCard) chosen = value.card;
    if (SuitOf(value.card) == SuitOf(played) && SuitOf(chosen) != SuitOf(played))
      chosen = value.card;
  }
  return chosen;
}

}  // namespace

int GameSeatOf(const DealRecord& deal, std::int16_t playerNo) {
  if (playerNo == 0) return 0;
  return playerNo == deal.DealerNo ? 2 : 1;
}

// Losses are kept in play order, so this is the earliest one by the declarer (declarerSide true)
// or by either defender (false).
std::optional<CardLoss> Verdict::FirstLoss(bool declarerSide, std::int16_t declarerNo) const {
  for (const CardLoss& loss : losses) {
    if ((loss.playerNo == declarerNo) == declarerSide) return loss;
  }
  return std::nullopt;
}

std::optional<Verdict> JudgeDeal(const DealRecord& deal, Solver& solver) {
  // A valid deal has a declarer numbered at most 2, a misere or a contract in 0..24, and at most
  // thirty plays (ten tricks of three).
  if (!deal.PlayedOut() || deal.DeclarerNo > 2) return std::nullopt;
  if (deal.Contract != kMisere && (deal.Contract < 0 || deal.Contract > 24)) return std::nullopt;
  if (deal.Plays.size() > 30) return std::nullopt;
  const std::optional<std::array<CardSet, 3>> hands = OpeningHands(deal);
  if (!hands) return std::nullopt;

  Table table;
  table.goal = GoalOf(deal.Contract);
  table.trump = TrumpOf(deal.Contract);
  table.seats = 3;
  table.hands = *hands;
  table.counted = GameSeatOf(deal, deal.DeclarerNo);
  table.leader = 0;

  Verdict verdict;
  verdict.misere = table.goal == Goal::Misere;
  verdict.taken = deal.Takes[static_cast<std::size_t>(deal.DeclarerNo)];
  int counted = 0;
  int before = solver.Solve(table);
  verdict.best = before;
  for (std::size_t i = 0; i < deal.Plays.size(); ++i) {
    const DealRecord::Play& play = deal.Plays[i];
    const int seat = table.ToMove();
    // A play out of turn or an illegal card makes the whole deal unjudgeable, not just that card.
    if (play.PlayerNo != PlayerAtSeat(deal, seat)) return std::nullopt;
    const Card& c = play.Played;
    if (!IsPackCard(c)) return std::nullopt;
    const int card = IndexOf(c);
    if ((LegalCards(table) & Bit(card)) == 0) return std::nullopt;
    bool took = false;
    const Table next = AfterCard(table, card, took);
    if (took) ++counted;
    // Tricks the counted seat has already won plus its best from here on. For example, 3 won and 4
    // more solved gives 7.
    const int after = counted + (next.TricksLeft() > 0 ? solver.Solve(next) : 0);
    // For example, a game declarer going from 7 to 6 costs 1, and a defender letting 7 become 8
    // also costs 1.
    const int cost = WantsCountedTricks(table, seat) ? before - after : after - before;
    if (cost > 0) {
      // The trick number is i / 3 + 1, so plays 0 to 2 belong to trick 1.
      verdict.losses.push_back({static_cast<int>(i), static_cast<int>(i / 3) + 1, play.PlayerNo,
                                card, BetterCard(solver, table, card), cost});
    }
    // Each next card is then measured against the position it was actually played in.
    before = after;
    table = next;
  }
  return verdict;
}

std::optional<Verdict> JudgeDeal(const DealRecord& deal) {
  if (!deal.PlayedOut()) return std::nullopt;
  // One deal's positions fit a small table, and a small one is quick to make.
  Solver solver(16);
  return JudgeDeal(deal, solver);
}

}  // namespace tarvelin::strategy
