/*
 * Turns one finished deal into pool, mountain and whist amounts for the three variants, then folds
 * those amounts into totals, the pool rule and the final money. DealEntries picks a writer by how
 * the deal ended; each writer only adds to a fresh Score. AddEntries adds that Score to the
 * totals, SettlePools is applied to them, and GameOver and Settlement read them. Weight doubles
 * Ленинградка's whist and mountain amounts throughout.
 */
#include "scoring/three_score.h"

#include <algorithm>

#include "cards/bids.h"

namespace tarvelin::three {

namespace {

// Ленинградка writes every whist and mountain amount twice over.
std::int64_t Weight(const Conventions& c) { return c.Variacy == kLeningrad ? 2 : 1; }

// The whists each defender writes per trick the declarer went down.
std::int64_t Consolation(const Conventions& c, int price) {
  // Under Ростов the consolation convention picks a fixed 10 or 15 whists a trick, or the game's
  // price. Other variants always pay the price, doubled by Weight.
  if (c.Variacy == kRostov) {
    switch (c.Consolation) {
      case 0:
        return 10;
      case 1:
        return 15;
      default:
        return price;
    }
  }
  return price * Weight(c);
}

void WriteAllPass(const Deal& deal, Score& s) {
  const Conventions& c = deal.conventions;
  const int inRow = deal.passesBefore + 1;
  // The take-pass option (0 or 1) plus one, times the progression multiplier. With TakePass 0 and
  // the limited arithmetic progression, the third all-pass in a row costs 1*3 = 3.
  const std::int64_t price = (c.TakePass + 1) * AllPassMultiplier(c.Pass, inRow);
  // The dealer's extra fee applies only under the repeat-up-to-three convention and only on the
  // third all-pass in a row. It is priced at the progression's third step.
  const bool fee = c.PassDeal == 1 && inRow == 3;
  const std::int64_t feeAmount = (c.TakePass + 1) * AllPassMultiplier(c.Pass, 3);
  const auto dealer = static_cast<std::size_t>(deal.dealer);
  for (std::size_t i = 0; i < kPlayers; ++i) {
    const std::int64_t took = deal.tricks[i];
    if (took == 0) s.pool[i] += price;
    if (c.Variacy == kRostov) {
      // Each player writes five whists a trick of difference on anyone who
      // took more than he did.
      for (std::size_t j = 0; j < kPlayers; ++j) {
        // Example with price 3 and tricks 2, 5, 3: player 0 writes 5*3*3 = 45 on player 1 and 15
        // on player 2, while player 1 writes nothing.
        if (deal.tricks[j] > took) s.whists[i][j] += 5 * price * (deal.tricks[j] - took);
      }
      if (fee && i != dealer) s.whists[i][dealer] += 5 * feeAmount;
    } else {
      s.mountain[i] += price * took;
    }
  }
  // Outside Ростов the fee goes once on the dealer's mountain. Under Ростов each of the other two
  // writes five times it in whists on him instead.
  if (fee && c.Variacy != kRostov) s.mountain[dealer] += feeAmount;
}

// A made game: the whists of the defence's tricks, and the mountain of a
// whister whose share of the obligation the defence fell short of.
void WriteMadeGame(const Deal& deal, Score& s, int level, int price) {
  const Conventions& c = deal.conventions;
  const auto declarer = static_cast<std::size_t>(deal.declarer);
  const int lone = LoneWhister(deal);
  const int obligation = Obligation(level);
  int defence = 0;
  for (std::size_t p = 0; p < kPlayers; ++p)
    if (p != declarer) defence += deal.tricks[p];
  for (std::size_t p = 0; p < kPlayers; ++p) {
    if (p == declarer || deal.whists[p] != WhistWord::Whist) continue;
    const int took = lone == static_cast<int>(p) ? defence : deal.tricks[p];
    // Shares are counted in half tricks: a lone responsible whister answers
    // for the whole obligation, anyone else for his half of it.
    const bool whole = lone == static_cast<int>(p) && c.Whist == 0;
    // Suppose Obligation returns 4 and both defenders whist. Each answers for 4 halves, that is 2
    // tricks. One who took 1 trick is 2 halves short, capped by twice the defence's overall
    // shortfall. With a defence of 3 the cap is 2, so he gets one trick's price in mountain, and
    // his partner with 2 tricks gets none.
    const int shareHalves = whole ? 2 * obligation : obligation;
    const int shortHalves =
        std::min(std::max(0, shareHalves - 2 * took), 2 * std::max(0, obligation - defence));
    // The game price is always even, so an odd number of halves still divides exactly.
    s.mountain[p] += Weight(c) * price * shortHalves / 2;
  }
}

void WritePlayedGame(const Deal& deal, Score& s) {
  const Conventions& c = deal.conventions;
  const auto declarer = static_cast<std::size_t>(deal.declarer);
  const int taken = deal.tricks[declarer];
  // A misere is worth a flat 10 in the pool when no trick is taken. Otherwise each taken trick
  // costs 10 mountain points, doubled in Ленинградка.
  if (deal.contract == kMisere) {
    if (taken == 0) {
      s.pool[declarer] += 10;
    } else {
      s.mountain[declarer] += Weight(c) * 10 * taken;
    }
    return;
  }
  const int level = GameLevel(deal.contract);
  const int price = GamePrice(level);
  const int lone = LoneWhister(deal);
  // A checked ten writes no whists for the defence and, if made, no mountain for the whisters.
  const bool checkedTen = level == 10 && c.Ten == 1;
  // The whists for the defence's tricks: a lone whister's for both hands.
  if (!checkedTen) {
    for (std::size_t p = 0; p < kPlayers; ++p) {
      if (p == declarer) continue;
      // With a lone whister, he writes the tricks of both defenders, his partner's too. Otherwise
      // each defender who whisted writes only his own, and a passer writes nothing.
      const auto writer = static_cast<std::size_t>(
          lone >= 0 ? lone : static_cast<int>(p));
      if (lone < 0 && deal.whists[p] != WhistWord::Whist) continue;
      s.whists[writer][declarer] += Weight(c) * price * deal.tricks[p];
    }
  }
  if (taken >= level) {
    s.pool[declarer] += price;
    if (!checkedTen) WriteMadeGame(deal, s, level, price);
    return;
  }
  const int down = level - taken;
  // Example: a seven (price 4) with 5 tricks is two down. In Сочинка the declarer gets 8 mountain
  // points, and each of the other two, whisting or not, writes 4*2 = 8 consolation whists.
  s.mountain[declarer] += Weight(c) * price * down;
  for (std::size_t p = 0; p < kPlayers; ++p)
    if (p != declarer) s.whists[p][declarer] += Consolation(c, price) * down;
}

}  // namespace

int GamePrice(int level) { return level >= 6 && level <= 10 ? 2 * (level - 5) : 0; }

std::int64_t AllPassMultiplier(int progression, int inRow) {
  // Held at 40 deals in a row: a longer run is not played, and the powers of
  // two stay far inside the 64-bit totals.
  const int k = std::clamp(inRow, 1, 40);
  switch (progression) {
    case 1:
      // Progression 1 gives 1,2,3,3,...; 2 grows by one each deal; 3 gives 1,2,4,4,...; 4 doubles
      // each deal, up to 2 to the 39th at the 40-deal cap; any other value gives 1.
      return std::min(k, 3);
    case 2:
      return k;
    case 3:
      return std::int64_t{1} << (std::min(k, 3) - 1);
    case 4:
      return std::int64_t{1} << (k - 1);
    default:
      return 1;
  }
}

Score DealEntries(const Deal& deal) {
  Score s;
  // An unfinished deal yields an all-zero Score, so adding it changes nothing.
  if (deal.stage != Stage::Over) return s;
  const Conventions& c = deal.conventions;
  if (deal.ending == Ending::AllPass) {
    WriteAllPass(deal, s);
    return s;
  }
  const auto declarer = static_cast<std::size_t>(deal.declarer);
  const int level = GameLevel(deal.contract);
  const int price = GamePrice(level);
  switch (deal.ending) {
    case Ending::Played:
      WritePlayedGame(deal, s);
      break;
    case Ending::NotWhisted:
      s.pool[declarer] += price;
      break;
    case Ending::HalfWhisted:
      s.pool[declarer] += price;
      for (std::size_t p = 0; p < kPlayers; ++p) {
        if (deal.whists[p] == WhistWord::HalfWhist)
          s.whists[p][declarer] += Weight(c) * price * Obligation(level) / 2;
      }
      break;
    case Ending::WithoutThree:
      // Giving up without three costs three times the price in mountain and writes no whists.
      s.mountain[declarer] += Weight(c) * 3 * price;
      break;
    case Ending::AllPass:
      break;
  }
  return s;
}

void AddEntries(Score& totals, const Score& entries) {
  for (std::size_t i = 0; i < kPlayers; ++i) {
    totals.pool[i] += entries.pool[i];
    totals.mountain[i] += entries.mountain[i];
    for (std::size_t j = 0; j < kPlayers; ++j)
      totals.whists[i][j] += entries.whists[i][j];
  }
}

void SettlePools(Score& totals, const Conventions& conventions) {
  const std::int64_t length = conventions.Pool;
  if (conventions.Variacy == kLeningrad) {
    std::int64_t sum = 0;
    for (std::int64_t pool : totals.pool)
      sum += pool;
    // Example with length 20 and pools 25, 20, 15, which sum to 60: the mountains change by -10, 0
    // and +10, and every pool is set to 20. A pool above the length thus lowers its owner's
    // mountain.
    if (sum < kPlayers * length) return;
    for (std::size_t i = 0; i < kPlayers; ++i) {
      totals.mountain[i] += 2 * (length - totals.pool[i]);
      totals.pool[i] = length;
    }
    return;
  }
  for (std::size_t i = 0; i < kPlayers; ++i) {
    std::int64_t excess = totals.pool[i] - length;
    if (excess <= 0) continue;
    totals.pool[i] = length;
    // Excess moves to the following seats in order, only into room below the length. Example with
    // length 10 and pools 14, 8, 10: player 0 moves 2 into player 1's pool and writes 20 whists on
    // him. Player 2 has no room, so the other 2 come off player 0's mountain.
    for (std::size_t step = 1; step < kPlayers && excess > 0; ++step) {
      const std::size_t j = (i + step) % kPlayers;
      const std::int64_t moved = std::min(excess, std::max<std::int64_t>(0, length - totals.pool[j]));
      totals.pool[j] += moved;
      totals.whists[i][j] += 10 * moved;
      excess -= moved;
    }
    totals.mountain[i] -= excess;
  }
}

bool GameOver(const Score& totals, const Conventions& conventions) {
  return std::all_of(totals.pool.begin(), totals.pool.end(),
                     [&](std::int64_t pool) { return pool >= conventions.Pool; });
}

std::array<std::array<double, kPlayers>, kPlayers> Settlement(const Score& totals,
                                                              const Conventions& conventions) {
  // Hill 0 halves the mountain; any other value counts it whole.
  const double hill = conventions.Hill == 0 ? 0.5 : 1.0;
  std::array<double, kPlayers> load{};
  for (std::size_t i = 0; i < kPlayers; ++i) {
    const auto shortfall = static_cast<double>(conventions.Pool - totals.pool[i]);
    const auto mountain = static_cast<double>(totals.mountain[i]);
    // Ленинградка halves the pool's two points with the mountain; Сочинка
    // and Ростов halve the mountain alone.
    load[i] = conventions.Variacy == kLeningrad ? hill * (mountain + 2 * shortfall)
                                                : hill * mountain + shortfall;
  }
  std::array<std::array<double, kPlayers>, kPlayers> owed{};
  for (std::size_t i = 0; i < kPlayers; ++i) {
    for (std::size_t j = 0; j < kPlayers; ++j) {
      if (i == j) continue;
      // Each pair nets the whists both ways and shares out the load difference at 10 whists a
      // point, divided among the players. Example in Сочинка with full pools and mountains 0, 20,
      // 40: the loads are 0, 10 and 20, so player 1 owes player 0 100/3, about 33.3, on top of the
      // whist difference.
      owed[i][j] = static_cast<double>(totals.whists[i][j] - totals.whists[j][i]) +
                   10.0 * (load[j] - load[i]) / kPlayers;
    }
  }
  return owed;
}

std::array<double, kPlayers> Points(const Score& totals, const Conventions& conventions) {
  const auto owed = Settlement(totals, conventions);
  std::array<double, kPlayers> points{};
  for (std::size_t i = 0; i < kPlayers; ++i)
    for (std::size_t j = 0; j < kPlayers; ++j)
      points[i] += owed[i][j];
  return points;
}

}  // namespace tarvelin::three
