#include "scoring/entries.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cards/bids.h"
#include "core/bid.h"
#include "core/seats.h"
#include "scoring/wide_math.h"

namespace tarvelin {

using scoring_detail::Times;

namespace {

// The game of a contract. Row indexes the level tables below: 0 a six up to
// 4 a ten.
struct Game {
  bool Misere = false;
  int Level = 0;  // tricks the declarer needs; 0 for misere
  int Row = 0;
};

std::optional<Game> GameOf(float contract) {
  if (contract == kMisere) return Game{true, 0, 0};
  const int level = GameLevel(contract);
  if (level == 0) return std::nullopt;
  return Game{false, level, level - 6};
}

using LevelTable = std::array<std::int64_t, 5>;

// The pool a made or not whisted game is worth, the same in every variant.
constexpr LevelTable kPoolPrice{2, 4, 6, 8, 10};
constexpr std::int64_t kMiserePool = 10;

// Tricks the defender must take against a made game; each one short costs
// him a mountain entry (the whist obligation).
constexpr LevelTable kWhistObligation{4, 2, 1, 1, 0};

// The amounts per trick of one variant, six to ten.
struct VariantPrices {
  LevelTable WhistPerTrick;     // defender's whists, always (ten: under Ten 0)
  LevelTable MountainPerTrick;  // declarer's missing tricks; defender's obligation
  LevelTable ExtraWhists;       // failed game, per trick the declarer went down
  std::int64_t MiserePerTrick;
  LevelTable NotWhistedWhists;  // defender's whists when he passed
};

constexpr VariantPrices kSochiPrices{
    {2, 4, 6, 8, 0}, {2, 4, 6, 8, 10}, {2, 2, 6, 8, 20}, 10, {4, 4, 0, 0, 0}};
constexpr VariantPrices kLeningradPrices{
    {4, 8, 12, 16, 0}, {4, 8, 12, 16, 20}, {4, 8, 12, 16, 40}, 20, {8, 8, 0, 0, 0}};

// Ростов takes the Сочинка prices, whists on a whisted ten and the consolation
// instead of the extra whists. A ten that was not whisted or declared without
// three is not settled by its rules; it takes the Сочинка amounts (pool 10,
// mountain 30), which these prices give.
VariantPrices RostovPrices(std::int16_t consolation) {
  VariantPrices prices = kSochiPrices;
  prices.WhistPerTrick[4] = 10;
  for (std::size_t row = 0; row < prices.ExtraWhists.size(); ++row) {
    // Any value other than the two fixed ones reads as "by the game".
    prices.ExtraWhists[row] = consolation == 0 ? 10 : (consolation == 1 ? 15 : kPoolPrice[row]);
  }
  return prices;
}

// A variant the game does not know has no score sheet, and no prices.
std::optional<VariantPrices> PricesOf(const Conventions& conv) {
  switch (conv.Variacy) {
    case kSochi:
      return kSochiPrices;
    case kLeningrad:
      return kLeningradPrices;
    case kRostov:
      return RostovPrices(conv.Consolation);
    default:
      return std::nullopt;
  }
}

// A deal's entries, stated for the two players of the deal.
struct DealAmounts {
  std::int64_t DeclarerPool = 0;
  std::int64_t DeclarerMountain = 0;
  std::int64_t DefenderWhists = 0;
  std::int64_t DefenderMountain = 0;
};

DealAmounts PlayedMisere(const VariantPrices& prices, std::int64_t d) {
  DealAmounts amounts;
  if (d == 0) {
    amounts.DeclarerPool = kMiserePool;
  } else {
    amounts.DeclarerMountain = Times(prices.MiserePerTrick, d);
  }
  return amounts;
}

// d and w are the tricks of the declarer and of the defender's side.
DealAmounts PlayedGame(const VariantPrices& prices, const Game& game, const Conventions& conv,
                       std::int64_t d, std::int64_t w) {
  if (game.Misere) {
    return PlayedMisere(prices, d);
  }
  const auto row = static_cast<std::size_t>(game.Row);
  const bool ten = game.Level == 10;
  const bool tenWhisted = ten && conv.Ten != 1;
  DealAmounts amounts;
  if (!ten || tenWhisted) {
    amounts.DefenderWhists = Times(prices.WhistPerTrick[row], w);
  }
  if (d >= game.Level) {
    amounts.DeclarerPool = kPoolPrice[row];
    // Half-responsible whist halves the price; every price here is even.
    const std::int64_t perTrick =
        conv.Whist == 1 ? prices.MountainPerTrick[row] / 2 : prices.MountainPerTrick[row];
    const std::int64_t shortOfObligation = std::max<std::int64_t>(0, kWhistObligation[row] - w);
    amounts.DefenderMountain = Times(perTrick, shortOfObligation);
    return amounts;
  }
  amounts.DeclarerMountain = Times(prices.MountainPerTrick[row], game.Level - d);
  if (!ten || tenWhisted) {
    // The defender's side took this many tricks more than it needed.
    const std::int64_t tricksOver = std::max<std::int64_t>(0, w - (10 - game.Level));
    amounts.DefenderWhists += Times(prices.ExtraWhists[row], tricksOver);
  }
  return amounts;
}

DealAmounts NotWhisted(const VariantPrices& prices, const Game& game) {
  const auto row = static_cast<std::size_t>(game.Row);
  DealAmounts amounts;
  amounts.DeclarerPool = kPoolPrice[row];
  amounts.DefenderWhists = prices.NotWhistedWhists[row];
  return amounts;
}

DealAmounts WithoutThreeConceded(const VariantPrices& prices, const Game& game) {
  DealAmounts amounts;
  amounts.DeclarerMountain = 3 * prices.MountainPerTrick[static_cast<std::size_t>(game.Row)];
  return amounts;
}

// Misere is always played, and so is a ten under Ten 1, even after
// "Без трех без вистов"; the entries follow that whatever Whisting says.
bool AlwaysPlayed(const Game& game, const Conventions& conv) {
  return game.Misere || (game.Level == 10 && conv.Ten == 1);
}

// Every amount goes to the same total on both instances, seen from each side.
void WriteFromLocalSide(Variables& v, const DealAmounts& amounts, bool localDeclares) {
  std::int16_t& declarerPool = localDeclares ? v.MyPula : v.OpponentPula;
  std::int16_t& declarerMountain = localDeclares ? v.MyGora : v.OpponentGora;
  std::int16_t& defenderWhists = localDeclares ? v.OpponentVist : v.MyVist;
  std::int16_t& defenderMountain = localDeclares ? v.OpponentGora : v.MyGora;
  declarerPool = SaturatingAdd(declarerPool, amounts.DeclarerPool);
  declarerMountain = SaturatingAdd(declarerMountain, amounts.DeclarerMountain);
  defenderWhists = SaturatingAdd(defenderWhists, amounts.DefenderWhists);
  defenderMountain = SaturatingAdd(defenderMountain, amounts.DefenderMountain);
}

}  // namespace

std::int16_t SaturatingAdd(std::int16_t total, std::int64_t amount) {
  constexpr std::int64_t kHighest = 32767;
  constexpr std::int64_t kLowest = -32768;
  // Compared against the room left, so that no wide sum can overflow either.
  if (amount >= kHighest - total) {
    return static_cast<std::int16_t>(kHighest);
  }
  if (amount <= kLowest - total) {
    return static_cast<std::int16_t>(kLowest);
  }
  return static_cast<std::int16_t>(total + amount);
}

void WriteGameEntries(Variables& v) {
  const std::optional<Game> game = GameOf(v.Contract);
  const std::optional<VariantPrices> prices = PricesOf(v.Conv);
  if (!game || !prices) {
    return;
  }
  const bool localDeclares = LocalIsDeclarer(v);
  const std::int64_t d = localDeclares ? v.OurTakes : v.OpponentTakes;
  const std::int64_t w = localDeclares ? v.OpponentTakes : v.OurTakes;
  DealAmounts amounts;
  if (v.Whisting || AlwaysPlayed(*game, v.Conv)) {
    amounts = PlayedGame(*prices, *game, v.Conv, d, w);
  } else if (v.WithoutThree) {
    amounts = WithoutThreeConceded(*prices, *game);
  } else {
    amounts = NotWhisted(*prices, *game);
  }
  WriteFromLocalSide(v, amounts, localDeclares);
}

}  // namespace tarvelin
