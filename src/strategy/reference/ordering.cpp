/*
 * Plans two choices by solving sampled deals of the unseen cards with every hand known: the local
 * player's discard and order after he takes the talon, and a defender's choice to whist or pass.
 * PlanOrder samples worlds, weights each by how well the opponent's hand fits his highest bid, and
 * solves each candidate discard and strain in every world. It averages the results through
 * DealValues and keeps the best game. ChooseWhist instead gives the declarer the talon and his
 * best discard in each world. It then compares the weighted mean value of whisting with that of
 * passing.
 */
#include "strategy/reference/ordering.h"

#include <limits>

#include "strategy/deal_values.h"
#include "strategy/hand_estimate.h"
#include "strategy/positions.h"
#include "strategy/worlds.h"

namespace tarvelin::strategy::reference {

namespace {

// Discards searched per strain; an automatic order searches three times as many in its single
// strain.
constexpr int kDiscardsPerStrain = 2;

// For example, game 13 gives strain 3.
int StrainOf(float game) { return game == kMisere ? kMisereStrain : static_cast<int>(game) % 5; }

struct Candidate {
  int strain;
  CardSet discard;
};

// Candidate discards to search: six in the winning strain when automatic; otherwise each strain is
// first rated by EstimateTricks on the ten cards left after its best discard.
std::vector<Candidate> Candidates(CardSet twelve, float winning, bool automatic) {
  std::vector<Candidate> candidates;
  if (automatic) {
    const int strain = StrainOf(winning);
    for (CardSet discard : BestDiscards(twelve, strain, 3 * kDiscardsPerStrain))
      candidates.push_back({strain, discard});
    return candidates;
  }
  double best = -1e9;
  std::array<double, 5> estimate{};
  for (int strain = 0; strain <= kNoTrumpStrain; ++strain) {
    estimate[static_cast<std::size_t>(strain)] =
        EstimateTricks(twelve & ~BestDiscards(twelve, strain, 1).front(), strain);
    best = std::max(best, estimate[static_cast<std::size_t>(strain)]);
  }
  for (int strain = 0; strain <= kNoTrumpStrain; ++strain) {
    // A strain far behind the best is not worth a search.
    if (estimate[static_cast<std::size_t>(strain)] < best - 2) continue;
    for (CardSet discard : BestDiscards(twelve, strain, kDiscardsPerStrain))
      candidates.push_back({strain, discard});
  }
  return candidates;
}

// How likely a deal of the other player's hand is, given the highest game he
// bid: about that many tricks with the talon, judged as he judged it, from
// his own ten cards.
double BidWeight(const Knowledge& k, CardSet hisHand) {
  const float highest = k.highestBids[Index(k.OpponentPlace())];
  // No bid, or a misere, says nothing about his trick count, so every such world counts fully.
  if (highest < 0 || highest == kMisere) return 1.0;
  double best = 0;
  for (int strain = 0; strain <= kNoTrumpStrain; ++strain)
    best = std::max(best, EstimateTricks(hisHand, strain));
  // One trick is allowed for the talon: a bid of level 7 with a best estimate of 5.5 gives 6.5 <
  // 7, so weight 0.3.
  return best + 1.0 >= GameLevel(highest) ? 1.0 : 0.3;
}

}  // namespace

OrderPlan PlanOrder(const Knowledge& k, const OrderOptions& options, int worldCount, Rng& rng,
                    Solver& solver) {
  const CardSet twelve = k.dealt | k.talon;
  const float winning = MaxBid(k.bids[1], k.bids[0], k.bids[2]);
  const DealValues values(k);
  std::vector<World> worlds = TalonWorlds(k, rng, worldCount);
  double weights = 0;
  for (World& world : worlds) {
    // The sum of weights divides every mean below.
    world.weight = BidWeight(k, world.hands[Index(k.OpponentPlace())]);
    weights += world.weight;
  }

  OrderPlan plan;
  // Fallback before any search: the single best discard (in the winning strain when automatic,
  // else no trumps) and the winning bid as game.
  plan.discard =
      BestDiscards(twelve, options.Automatic ? StrainOf(winning) : kNoTrumpStrain, 1).front();
  plan.game = winning;
  double bestValue = -std::numeric_limits<double>::infinity();
  // When shown, the without-three value is the bar every candidate must beat; beating it clears
  // withoutThree.
  if (options.WithoutThreeShown) {
    plan.withoutThree = true;
    bestValue = values.WithoutThree(winning, true);
  }
  for (const Candidate& candidate : Candidates(twelve, winning, options.Automatic)) {
    std::vector<std::pair<double, int>> tricks;
    for (const World& world : worlds) {
      std::array<CardSet, kPlaceCount> hands = world.hands;
      hands[Index(Place::Cntr)] = twelve & ~candidate.discard;
      // Beyond four tricks a misere is lost all the same.
      const int cap = candidate.strain == kMisereStrain ? 4 : 10;
      tricks.emplace_back(
          world.weight, solver.Solve(GameFromStart(k, hands, Place::Cntr, candidate.strain), cap));
    }
    auto mean = [&](float game) {
      double sum = 0;
      for (const auto& [weight, t] : tricks)
        sum += weight * values.Defended(game, true, t);
      return sum / weights;
    };
    if (options.Automatic) {
      const double value = mean(winning);
      if (value > bestValue) {
        bestValue = value;
        plan = {candidate.discard, winning, false};
      }
      continue;
    }
    // Games of one strain lie 5 apart: strain 2 tries 2, 7, 12, 17 and 22, each only where
    // options.Game allows it.
    for (int game = candidate.strain; game < 25; game += 5) {
      if (!options.Game[static_cast<std::size_t>(game)]) continue;
      const double value = mean(static_cast<float>(game));
      if (value > bestValue) {
        bestValue = value;
        plan = {candidate.discard, static_cast<float>(game), false};
      }
    }
  }
  return plan;
}

bool ChooseWhist(const Knowledge& k, int worldCount, Rng& rng, Solver& solver) {
  const Place declarer = k.DeclarerPlace();
  const int strain = StrainOf(k.contract);
  const int level = GameLevel(k.contract);
  const DealValues values(k);
  double whist = 0;
  double weights = 0;
  for (const World& world : TalonWorlds(k, rng, worldCount)) {
    // In each world the declarer takes the talon and makes the best single discard for the
    // contract's strain.
    const CardSet twelve = world.hands[Index(declarer)] | world.talon;
    std::array<CardSet, kPlaceCount> hands = world.hands;
    hands[Index(declarer)] = twelve & ~BestDiscards(twelve, strain, 1).front();
    const int tricks = solver.Solve(GameFromStart(k, hands, declarer, strain));
    // A declarer far short of his contract would hardly have bid it.
    const double weight = tricks >= level - 1 ? 1.0 : 0.3;
    whist += weight * values.Played(k.contract, false, tricks);
    weights += weight;
  }
  // Whist only when the weighted mean is strictly above the value of passing.
  return whist / weights > values.NotWhisted(k.contract, false);
}

}  // namespace tarvelin::strategy::reference
