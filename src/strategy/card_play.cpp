#include "strategy/card_play.h"

#include <algorithm>
#include <limits>

#include "cards/bids.h"
#include "strategy/positions.h"

namespace tarvelin::strategy {

namespace {

// What the deal is worth to the local player when the counted seat ends with
// `countedTricks` in all.
double Worth(const Knowledge& k, const DealValues& values, int countedTricks) {
  if (k.AllPass()) return values.AllPass(countedTricks, k.passCount);
  return values.Played(k.contract, k.LocalDeclares(), countedTricks);
}

bool LocalSideCounted(const Knowledge& k) { return k.AllPass() || k.LocalDeclares(); }

// The counted seat's total when the local side takes `localMore` of the
// `left` tricks still to play.
int CountedTotal(const Knowledge& k, int localMore, int left) {
  return CountedTricksSoFar(k) + (LocalSideCounted(k) ? localMore : left - localMore);
}

// The counted seat's total that an offer fixes; `byLocal` when the local
// player makes it.
int OfferedTotal(const Knowledge& k, Offer offer, bool byLocal, int left) {
  switch (offer) {
    case Offer::RestMine:
      return CountedTotal(k, byLocal ? left : 0, left);
    case Offer::NoMore:
      return CountedTotal(k, byLocal ? 0 : left, left);
    case Offer::OwnGame:
      break;
  }
  return OwnGameTricks(k.contract);
}

// Whether the counted seat takes exactly `more` of the `left` tricks still to
// play; two null-window searches instead of a full one.
bool TakesExactly(Solver& solver, const Table& table, int more, int left) {
  if (more < 0 || more > left) return false;
  if (more > 0 && !solver.Reaches(table, more)) return false;
  return more == left || !solver.Reaches(table, more + 1);
}

// Whether the offer gives the local player at least what any ending of the
// remaining tricks could: then no deal, seen or unseen, would do better.
bool NothingBetter(const Knowledge& k, const DealValues& values, double offeredWorth, int left) {
  for (int more = 0; more <= left; ++more) {
    if (Worth(k, values, CountedTricksSoFar(k) + more) > offeredWorth + 1e-9) return false;
  }
  return true;
}

}  // namespace

CardTurn PlanCardTurn(const Knowledge& k, const std::vector<World>& worlds, Solver& solver,
                      const std::array<bool, 3>& offersAvailable) {
  CardTurn turn;
  if (worlds.empty()) return turn;
  const Table first = PositionIn(k, worlds.front());
  const CardSet legal = LegalCards(first);
  if (legal == 0) return turn;
  const int left = first.TricksLeft();
  const bool maximizer = WantsCountedTricks(first, first.ToMove());
  const DealValues values(k);

  std::array<double, 32> worth{};
  std::array<double, 32> tricks{};
  // The totals best play reaches in each world, for the offers.
  std::vector<int> bestTotals;
  for (const World& world : worlds) {
    const std::vector<CardValue> cards = solver.Values(PositionIn(k, world));
    int best = maximizer ? -1 : 99;
    for (const CardValue& value : cards) {
      const int total = CountedTricksSoFar(k) + value.tricks;
      worth[static_cast<std::size_t>(value.card)] += world.weight * Worth(k, values, total);
      tricks[static_cast<std::size_t>(value.card)] += world.weight * total;
      best = maximizer ? std::max(best, total) : std::min(best, total);
    }
    bestTotals.push_back(best);
  }

  // The best card; between equals the one that serves the counted side's
  // wish better on average, then the lowest.
  double bestWorth = -std::numeric_limits<double>::infinity();
  double bestTricks = 0;
  for (CardSet rest = legal; rest; rest &= rest - 1) {
    const int card = Lowest(rest);
    const double w = worth[static_cast<std::size_t>(card)];
    const double t = maximizer ? tricks[static_cast<std::size_t>(card)]
                               : -tricks[static_cast<std::size_t>(card)];
    if (w > bestWorth + 1e-9 || (w > bestWorth - 1e-9 && t > bestTricks + 1e-9)) {
      bestWorth = w;
      bestTricks = t;
      turn.card = card;
    }
  }

  for (Offer offer : {Offer::RestMine, Offer::NoMore, Offer::OwnGame}) {
    if (!offersAvailable[static_cast<std::size_t>(offer)]) continue;
    if (offer == Offer::OwnGame && k.AllPass()) continue;
    const int total = OfferedTotal(k, offer, true, left);
    if (std::all_of(bestTotals.begin(), bestTotals.end(), [&](int t) { return t == total; })) {
      // The worlds weighed are a sample; a claim must hold in the deals they
      // left out too. Two offers that agree with the sample fix the same
      // total, so the proof of the first answers for both.
      if (OfferHolds(k, solver, offer)) turn.offer = offer;
      break;
    }
  }
  return turn;
}

bool AcceptOffer(const Knowledge& k, const std::vector<World>& worlds, Solver& solver,
                 Offer offered) {
  if (worlds.empty()) return false;
  const DealValues values(k);
  const Table first = PositionIn(k, worlds.front());
  const int left = first.TricksLeft();
  if (left <= 0) return true;
  const double offeredWorth = Worth(k, values, OfferedTotal(k, offered, false, left));
  auto betterPlayed = [&](const World& world) {
    const int total = CountedTricksSoFar(k) + solver.Solve(PositionIn(k, world));
    return offeredWorth < Worth(k, values, total) - 1e-9;
  };
  if (NothingBetter(k, values, offeredWorth, left)) return true;
  if (std::any_of(worlds.begin(), worlds.end(), betterPlayed)) return false;
  const std::optional<std::vector<World>> every = EveryPlayWorld(k, kProofWorlds);
  return every && std::none_of(every->begin(), every->end(), betterPlayed);
}

bool OfferHolds(const Knowledge& k, Solver& solver, Offer offer, std::size_t worldLimit) {
  if (offer == Offer::OwnGame && k.AllPass()) return false;
  const std::optional<std::vector<World>> every = EveryPlayWorld(k, worldLimit);
  if (!every || every->empty()) return false;
  const Table first = PositionIn(k, every->front());
  if (LegalCards(first) == 0) return false;
  const int left = first.TricksLeft();
  const int more = OfferedTotal(k, offer, true, left) - CountedTricksSoFar(k);
  return std::all_of(every->begin(), every->end(), [&](const World& world) {
    return TakesExactly(solver, PositionIn(k, world), more, left);
  });
}

}  // namespace tarvelin::strategy
