#include "strategy/three_player.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "cards/bids.h"
#include "strategy/hand_estimate.h"

namespace tarvelin::three {

namespace {

using strategy::Goal;
using strategy::Table;

int Price(int level) { return 2 * (level - 5); }

// What an ending is worth to the counted seat's side, in rough whists: a game
// made or set counts far more than a trick more or less.
double GameUtility(int level, int declarerTricks) {
  // Past the game each trick still counts: it is a trick less of whists for
  // the defence.
  if (declarerTricks >= level) return 100 + 4.0 * declarerTricks;
  return -100.0 * (level - declarerTricks) + 4.0 * declarerTricks;
}
double MisereUtility(int declarerTricks) {
  return declarerTricks == 0 ? 100 : -50 - 10.0 * declarerTricks;
}
// An all-pass deal, for the player counted: each trick costs, none at all
// even writes into his pool.
double AllPassUtility(int tricks) { return -tricks + (tricks == 0 ? 2 : 0); }

// The declarer's worth of ordering a game of `level` when he takes `tricks`:
// the pool of a game made against the mountain and consolation of one set.
double OrderUtility(int level, int tricks) {
  if (tricks >= level) return 10.0 * Price(level);
  return -14.0 * Price(level) * (level - tricks);
}

Table MakeTable(Goal goal, int trump, int counted, const std::array<Cards, kPlayers>& hands,
                int leader, const std::array<int, kPlayers>& trickByPlayer, int trickCards) {
  Table table;
  table.goal = goal;
  table.trump = trump;
  table.seats = kPlayers;
  table.hands = hands;
  table.counted = counted;
  table.leader = leader;
  table.played = trickCards;
  for (int k = 0; k < trickCards; ++k)
    table.trick[static_cast<std::size_t>(k)] =
        trickByPlayer[static_cast<std::size_t>((leader + k) % kPlayers)];
  return table;
}

int TrumpOfContract(float contract) {
  const int suit = TrumpSuit(contract);
  return suit == 0 ? strategy::kNoTrump : suit - 1;
}

Cards LegalFor(const View& view) {
  const Cards hand = view.held[static_cast<std::size_t>(view.turn)];
  if (view.trickCards == 0) return hand;
  const int lead = SuitOfCard(view.trick[static_cast<std::size_t>(view.leader)]);
  if (const Cards follow = hand & SuitCards(lead)) return follow;
  const int trump = TrumpOfContract(view.contract);
  if (trump >= 0) {
    if (const Cards trumps = hand & SuitCards(trump)) return trumps;
  }
  return hand;
}

// The bidding state of the view, as the rules read it.
Deal AuctionOf(const View& view) {
  Deal deal;
  deal.conventions = view.conventions;
  deal.dealer = view.dealer;
  deal.passesBefore = view.passesBefore;
  deal.stage = Stage::Bidding;
  deal.turn = view.me;
  deal.bids = view.bids;
  return deal;
}

// The highest game value (level and strain) the hand seems worth as
// declarer, judged quickly over a few talons; -1 for none.
struct HandOutlook {
  int bestGame = -1;
  double misereDanger = 99;
};

HandOutlook LookAtHand(const View& view, Rng& rng) {
  const std::vector<World> worlds = DrawWorlds(view, rng, 8);
  HandOutlook outlook;
  if (worlds.empty()) return outlook;
  std::array<double, 5> tricks{};
  double danger = 0;
  for (const World& world : worlds) {
    const Cards twelve = view.dealt | world.rest;
    for (int strain = 0; strain < 5; ++strain) {
      const auto discards = strategy::BestDiscards(twelve, strain, 1);
      const Cards ten = discards.empty() ? view.dealt : twelve & ~discards.front();
      tricks[static_cast<std::size_t>(strain)] += strategy::EstimateTricks(ten, strain);
    }
    const auto misere = strategy::BestDiscards(twelve, strategy::kMisereStrain, 1);
    const Cards ten = misere.empty() ? view.dealt : twelve & ~misere.front();
    danger += strategy::MisereDanger(ten, kAllCards & ~twelve);
  }
  const auto n = static_cast<double>(worlds.size());
  for (int strain = 0; strain < 5; ++strain) {
    const int level =
        std::min(10, static_cast<int>(std::floor(tricks[static_cast<std::size_t>(strain)] / n + 0.25)));
    if (level >= 6) outlook.bestGame = std::max(outlook.bestGame, (level - 6) * 5 + strain);
  }
  outlook.misereDanger = danger / n;
  return outlook;
}

}  // namespace

float ThreePlayer::ChooseBid(const View& view) {
  const BidChoices choices = AllowedBids(AuctionOf(view));
  if (choices.games.empty() && !choices.misere) return kPass;
  const HandOutlook outlook = LookAtHand(view, rng_);
  if (choices.misere && outlook.misereDanger < 0.5 && outlook.bestGame < 10) return kMisere;
  if (!choices.games.empty() && choices.games.front() <= static_cast<float>(outlook.bestGame))
    return choices.games.front();
  return kPass;
}

OrderChoice ThreePlayer::ChooseOrder(const View& view) {
  const Cards twelve = view.held[static_cast<std::size_t>(view.me)];
  OrderChoice choice;
  if (view.contract == kMisere) {
    const auto discards = strategy::BestDiscards(twelve, strategy::kMisereStrain, 1);
    choice.discard = discards.empty() ? CardBit(std::countr_zero(twelve)) |
                                            CardBit(31 - std::countl_zero(twelve))
                                      : discards.front();
    choice.contract = kMisere;
    return choice;
  }
  const std::vector<World> worlds = DrawWorlds(view, rng_, effort_.orderWorlds);
  const int winning = static_cast<int>(view.contract);
  const int leader = NextPlayer(view.dealer);
  // The two strains the hand looks best in, with each one's two best discards.
  std::vector<std::pair<double, int>> strains;
  for (int strain = 0; strain < 5; ++strain)
    strains.emplace_back(-strategy::HandScore(twelve, strain, kAllCards & ~twelve), strain);
  std::sort(strains.begin(), strains.end());
  double best = -1e18;
  for (std::size_t k = 0; k < 2; ++k) {
    const int strain = strains[k].second;
    for (const Cards discard : strategy::BestDiscards(twelve, strain, 2)) {
      std::vector<int> taken;
      for (const World& world : worlds) {
        std::array<Cards, kPlayers> hands = world.hands;
        hands[static_cast<std::size_t>(view.me)] = twelve & ~discard;
        const int trump = strain < 4 ? strain : strategy::kNoTrump;
        taken.push_back(
            solver_.Solve(MakeTable(Goal::Game, trump, view.me, hands, leader, {-1, -1, -1}, 0)));
      }
      // Every level from the lowest this strain may be ordered at.
      int value = winning;
      while (value % 5 != strain)
        ++value;
      for (; value <= 24; value += 5) {
        const int level = 6 + value / 5;
        double worth = 0;
        for (int tricks : taken)
          worth += OrderUtility(level, tricks);
        worth /= static_cast<double>(std::max<std::size_t>(1, taken.size()));
        if (worth > best) {
          best = worth;
          choice.discard = discard;
          choice.contract = static_cast<float>(value);
        }
      }
    }
  }
  if (choice.contract == kNoBid) {
    // Nothing weighed (no world drawn): the winning bid, two low cards away.
    choice.discard = CardBit(std::countr_zero(twelve)) |
                     CardBit(std::countr_zero(twelve & (twelve - 1)));
    choice.contract = view.contract;
  }
  const int level = GameLevel(view.contract);
  if (view.conventions.Wo3WoWhist == 0 && best < -14.0 * Price(level) * 3) {
    choice.withoutThree = true;
    choice.contract = view.contract;
  }
  return choice;
}

WhistWord ThreePlayer::ChooseWhist(const View& view) {
  const int level = GameLevel(view.contract);
  const int obligation = Obligation(level);
  const int first = NextPlayer(view.declarer);
  const int second = NextPlayer(first);
  const bool answeringHalf = view.me == first &&
                             view.whists[static_cast<std::size_t>(second)] == WhistWord::HalfWhist;
  const bool afterPass =
      view.me == second && view.whists[static_cast<std::size_t>(first)] == WhistWord::Pass;
  const std::vector<World> worlds = DrawWorlds(view, rng_, effort_.whistWorlds);
  const int trump = TrumpOfContract(view.contract);
  double defence = 0;
  int set = 0;
  for (const World& world : worlds) {
    const int tricks = solver_.Solve(MakeTable(Goal::Game, trump, view.declarer, world.hands,
                                               NextPlayer(view.dealer), {-1, -1, -1}, 0));
    defence += 10 - tricks;
    if (tricks < level) ++set;
  }
  const auto n = static_cast<double>(std::max<std::size_t>(1, worlds.size()));
  defence /= n;
  if (set >= n / 2) return WhistWord::Whist;
  // Alone a whister answers for the whole obligation (or half of it under the
  // half-responsible whist); beside a partner for his half.
  const bool alone = afterPass || answeringHalf;
  const double share = alone && view.conventions.Whist == 0 ? obligation : obligation / 2.0;
  if (alone) {
    if (defence >= share + 0.5) return WhistWord::Whist;
    return afterPass && level <= 7 ? WhistWord::HalfWhist : WhistWord::Pass;
  }
  return defence >= obligation - 0.25 ? WhistWord::Whist : WhistWord::Pass;
}

bool ThreePlayer::ChooseOpen(const View&) {
  // Open play lets the whister play both hands seen: it costs the defence
  // nothing a closed play would gain against a declarer who sees them too.
  return true;
}

int ThreePlayer::ChooseCard(const View& view) {
  const Cards legal = LegalFor(view);
  if (legal == 0) return -1;
  if (std::popcount(legal) == 1) return std::countr_zero(legal);
  const bool allPass = view.contract == kPass;
  const bool misere = view.contract == kMisere;
  const int counted = allPass ? view.turn : view.declarer;
  const Goal goal = allPass || misere ? Goal::Misere : Goal::Game;
  const int trump = goal == Goal::Game ? TrumpOfContract(view.contract) : strategy::kNoTrump;
  const int level = GameLevel(view.contract);
  auto utility = [&](int tricks) {
    if (allPass) return AllPassUtility(tricks);
    if (misere) return MisereUtility(tricks);
    return GameUtility(level, tricks);
  };
  // Worlds seen whole need one look only.
  const bool allKnown = view.wholeHand[0] && view.wholeHand[1] && view.wholeHand[2];
  // Late in the deal a world costs little to solve, and more of them tell
  // the close choices apart.
  const bool late = std::popcount(view.held[static_cast<std::size_t>(view.turn)]) <= 5;
  const int count = allKnown ? 1 : late ? 3 * effort_.cardWorlds : effort_.cardWorlds;
  const std::vector<World> worlds = DrawWorlds(view, rng_, count);
  if (worlds.empty()) return std::countr_zero(legal);
  std::map<int, double> worth;
  for (const World& world : worlds) {
    const Table table =
        MakeTable(goal, trump, counted, world.hands, view.leader, view.trick, view.trickCards);
    for (const strategy::CardValue& value : solver_.Values(table)) {
      worth[value.card] += utility(view.tricks[static_cast<std::size_t>(counted)] + value.tricks);
    }
  }
  const bool wantsHigh = allPass || (view.turn == view.declarer);
  int bestCard = std::countr_zero(legal);
  double bestWorth = 0;
  bool first = true;
  for (const auto& [card, value] : worth) {
    if ((legal & CardBit(card)) == 0) continue;
    if (first || (wantsHigh ? value > bestWorth : value < bestWorth)) {
      bestCard = card;
      bestWorth = value;
      first = false;
    }
  }
  return bestCard;
}

int BestDeclarerTricks(const std::array<Cards, kPlayers>& hands, int declarer, float contract,
                       int leader, strategy::Solver& solver) {
  const Goal goal = contract == kMisere ? Goal::Misere : Goal::Game;
  const int trump = goal == Goal::Game ? TrumpOfContract(contract) : strategy::kNoTrump;
  return solver.Solve(MakeTable(goal, trump, declarer, hands, leader, {-1, -1, -1}, 0));
}

}  // namespace tarvelin::three
