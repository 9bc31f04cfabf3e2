#include "strategy/reference/bidding.h"

#include <algorithm>
#include <limits>

#include "strategy/deal_values.h"
#include "strategy/hand_estimate.h"
#include "strategy/positions.h"

namespace tarvelin::strategy::reference {

namespace {

// The strains that look best: the local player's own, and the other player's.
constexpr int kOwnStrains = 3;
constexpr int kTheirStrains = 2;
// Beyond this many tricks a misere is lost all the same.
constexpr int kMisereCap = 3;
constexpr double kHopeless = -1e6;

int LevelOf(int game) { return 6 + game / 5; }

// The strains a twelve-card hand looks best in, each with its best discard.
std::vector<std::pair<int, CardSet>> PromisingStrains(CardSet twelve, int count) {
  std::vector<std::pair<double, std::pair<int, CardSet>>> scored;
  for (int strain = 0; strain <= kNoTrumpStrain; ++strain) {
    const CardSet discard = BestDiscards(twelve, strain, 1).front();
    scored.push_back({EstimateTricks(twelve & ~discard, strain), {strain, discard}});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::pair<int, CardSet>> best;
  for (int i = 0; i < count; ++i)
    best.push_back(scored[static_cast<std::size_t>(i)].second);
  return best;
}

// Tricks of the player at `declarer` in each promising strain, with the talon.
std::array<int, 5> DeclarerTricks(const Knowledge& k, const World& world, Place declarer,
                                  int strains, Solver& solver) {
  std::array<int, 5> tricks{-1, -1, -1, -1, -1};
  const CardSet twelve = world.hands[Index(declarer)] | world.talon;
  for (const auto& [strain, discard] : PromisingStrains(twelve, strains)) {
    std::array<CardSet, kPlaceCount> hands = world.hands;
    hands[Index(declarer)] = twelve & ~discard;
    tricks[static_cast<std::size_t>(strain)] =
        solver.Solve(GameFromStart(k, hands, declarer, strain));
  }
  return tricks;
}

int MisereTricks(const Knowledge& k, const World& world, Place declarer, Solver& solver) {
  const CardSet twelve = world.hands[Index(declarer)] | world.talon;
  const CardSet discard = BestDiscards(twelve, kMisereStrain, 1).front();
  // A hand full of danger is no misere: not worth a search.
  if (MisereDanger(twelve & ~discard, ~twelve) > 2.5) return -1;
  std::array<CardSet, kPlaceCount> hands = world.hands;
  hands[Index(declarer)] = twelve & ~discard;
  return solver.Solve(GameFromStart(k, hands, declarer, kMisereStrain), kMisereCap);
}

// What the local player's own game is worth to him, for one talon: he orders
// knowing the talon but not how the other cards lie, so each game is weighed
// over all the deals of that talon.
struct OwnGame {
  std::array<double, 25> declaring{};  // by the lowest game he may order
  double misere = 0;
};

OwnGame WeighOwnGame(const Knowledge& k, const DealValues& values,
                     const std::vector<const DealOutlook::Sample*>& samples) {
  OwnGame own;
  std::array<double, 25> byGame{};
  std::array<bool, 25> solved{};
  for (int game = 0; game < 25; ++game) {
    const auto strain = static_cast<std::size_t>(game % 5);
    if (samples.front()->mine[strain] < 0) continue;
    solved[static_cast<std::size_t>(game)] = true;
    for (const DealOutlook::Sample* s : samples)
      byGame[static_cast<std::size_t>(game)] +=
          values.Defended(static_cast<float>(game), true, s->mine[strain]);
    byGame[static_cast<std::size_t>(game)] /= static_cast<double>(samples.size());
  }
  double best = kHopeless;
  for (int floor = 24; floor >= 0; --floor) {
    const auto f = static_cast<std::size_t>(floor);
    if (solved[f]) best = std::max(best, byGame[f]);
    own.declaring[f] = best;
    if (k.conventions.Wo3WoWhist == 0)
      own.declaring[f] = std::max(best, values.WithoutThree(static_cast<float>(floor), true));
  }
  for (const DealOutlook::Sample* s : samples)
    own.misere += values.Played(kMisere, true, s->misere < 0 ? 5 : s->misere);
  own.misere /= static_cast<double>(samples.size());
  return own;
}

// The values the auction is played for, in one world, seen from the local
// player.
class AuctionValues {
 public:
  AuctionValues(const Knowledge& k, const DealValues& values, const DealOutlook::Sample& s,
                const OwnGame& own)
      : k_(k), values_(values), sample_(s), own_(own) {}

  // The local player declares; he orders the best game from `floor` up.
  double Mine(int floor) const {
    return floor > 24 ? kHopeless : own_.declaring[static_cast<std::size_t>(std::max(floor, 0))];
  }
  // The other player declares from `floor` up, in the strain his hand looks
  // best in: he too orders without seeing how the other cards lie.
  double Theirs(int floor) const {
    const int strain = sample_.theirStrain;
    int game = std::max(floor, 0);
    while (game % 5 != strain)
      ++game;
    if (game > 24) return -kHopeless;
    const int tricks = sample_.theirs[static_cast<std::size_t>(strain)];
    return values_.Defended(static_cast<float>(game), false, tricks);
  }
  double AllPass() const { return values_.AllPass(sample_.allPass, k_.passCount + 1); }
  double MyMisere() const { return own_.misere; }
  double TheirMisere() const {
    return values_.Played(kMisere, false, sample_.theirMisere < 0 ? 5 : sample_.theirMisere);
  }

  // The local player holds the bid `game`, the other speaks: he passes or
  // raises by one, and so on (an order may go higher, so jumps gain nothing).
  double Holding(int game) const {
    const double declare = Mine(game);
    if (game >= 24) return declare;
    return std::min(declare, Facing(game + 1));
  }
  // The other player holds `game`, the local player speaks.
  double Facing(int game) const {
    const double pass = Theirs(game);
    if (game >= 24) return pass;
    return std::max(pass, Holding(game + 1));
  }

 private:
  const Knowledge& k_;
  const DealValues& values_;
  const DealOutlook::Sample& sample_;
  const OwnGame& own_;
};

// The lowest game anyone may bid now, by the all-pass exit rule.
int LowestGame(const Knowledge& k) {
  int floor = -1;
  if (k.passCount > 0) {
    if (k.conventions.PassExit == 1) floor = 4;
    if (k.conventions.PassExit == 2) floor = k.passCount > 1 ? 9 : 4;
  }
  return floor + 1;
}

// How well a world agrees with what the other player has bid: a player who
// bid a game can make about that many tricks, one who passed at once cannot.
double Agreement(const Knowledge& k, const DealOutlook::Sample& s) {
  const Place other = k.OpponentPlace();
  const float bid = k.bids[Index(other)];
  const float highest = k.highestBids[Index(other)];
  const int best = *std::max_element(s.theirs.begin(), s.theirs.end());
  if (bid == kMisere) return s.theirMisere >= 0 && s.theirMisere <= 1 ? 1.0 : 0.2;
  if (highest >= 0 && highest != kMisere)
    return best >= LevelOf(static_cast<int>(highest)) ? 1.0 : 0.2;
  if (bid == kPass) return best <= LevelOf(LowestGame(k)) ? 1.0 : 0.4;
  return 1.0;
}

}  // namespace

DealOutlook ForeseeDeal(const Knowledge& k, Rng& rng, Solver& solver, int talons, int splits) {
  DealOutlook outlook;
  outlook.dealNo = k.dealNo;
  const Place other = k.OpponentPlace();
  int n = 0;
  for (const World& world : DealWorldsByTalon(k, rng, talons, splits)) {
    DealOutlook::Sample sample;
    sample.world = world;
    sample.group = n++ / splits;
    sample.mine = DeclarerTricks(k, world, Place::Cntr, kOwnStrains, solver);
    sample.theirs = DeclarerTricks(k, world, other, kTheirStrains, solver);
    sample.theirStrain = PromisingStrains(world.hands[Index(other)] | world.talon, 1).front().first;
    sample.misere = MisereTricks(k, world, Place::Cntr, solver);
    sample.allPass = solver.Solve(
        AllPassFromStart(k, world.hands[Index(Place::Cntr)], world.hands[Index(other)]));
    outlook.samples.push_back(sample);
  }
  return outlook;
}

void WeighTheirMisere(const Knowledge& k, Solver& solver, DealOutlook& outlook) {
  if (outlook.theirMisereWeighed) return;
  for (DealOutlook::Sample& sample : outlook.samples)
    sample.theirMisere = MisereTricks(k, sample.world, k.OpponentPlace(), solver);
  outlook.theirMisereWeighed = true;
}

float ChooseBid(const Knowledge& k, const BidOptions& options, const DealOutlook& outlook) {
  int lowest = -1;
  for (int game = 0; game < 25 && lowest < 0; ++game) {
    if (options.Game[static_cast<std::size_t>(game)]) lowest = game;
  }
  const float theirBid = k.bids[Index(k.OpponentPlace())];
  const DealValues values(k);

  std::vector<std::vector<const DealOutlook::Sample*>> groups;
  for (const DealOutlook::Sample& sample : outlook.samples) {
    if (sample.group >= static_cast<int>(groups.size()))
      groups.resize(static_cast<std::size_t>(sample.group + 1));
    groups[static_cast<std::size_t>(sample.group)].push_back(&sample);
  }
  std::vector<OwnGame> own;
  for (const auto& group : groups)
    own.push_back(WeighOwnGame(k, values, group));

  double pass = 0;
  double raise = 0;
  double misere = 0;
  double weights = 0;
  for (const DealOutlook::Sample& sample : outlook.samples) {
    const AuctionValues auction(k, values, sample, own[static_cast<std::size_t>(sample.group)]);
    const double weight = Agreement(k, sample);
    weights += weight;
    double passValue = 0;
    double raiseValue = kHopeless;
    if (theirBid == kMisere) {
      passValue = auction.TheirMisere();
      // Nine or more over a misere ends the bidding at once.
      if (lowest >= 0) raiseValue = auction.Mine(lowest);
    } else if (theirBid >= 0) {
      passValue = auction.Theirs(static_cast<int>(theirBid));
      if (lowest >= 0) raiseValue = auction.Holding(lowest);
    } else if (theirBid == kPass) {
      // His pass made this word the last: a pass means an all-pass deal.
      passValue = auction.AllPass();
      if (lowest >= 0) raiseValue = auction.Mine(lowest);
    } else {
      // The first word: after a pass the other player has the last one.
      passValue = std::min(auction.AllPass(), auction.Theirs(LowestGame(k)));
      if (lowest >= 0) raiseValue = auction.Holding(lowest);
    }
    double misereValue = auction.MyMisere();
    if (theirBid != kPass) {
      // He may still answer a misere with nine or more.
      misereValue = std::min(misereValue, auction.Theirs(15));
    }
    pass += weight * passValue;
    raise += weight * raiseValue;
    misere += weight * misereValue;
  }
  if (weights <= 0) return kPass;
  pass /= weights;
  raise /= weights;
  misere /= weights;
  if (options.Misere && misere > pass && misere > raise) return kMisere;
  if (lowest >= 0 && raise > pass) return static_cast<float>(lowest);
  return kPass;
}

}  // namespace tarvelin::strategy::reference
