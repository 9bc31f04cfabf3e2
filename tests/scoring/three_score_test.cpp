/*
 * Checks three-player scoring. DealEntries turns a finished Deal into pool, mountain and whist
 * entries by variant; SettlePools moves a pool's overflow to the others; GameOver, Points and
 * Settlement turn the totals into final results. Most tests build a finished Deal directly with
 * Finished, or set a Score by hand. The last test plays whole games with random legal choices
 * through the deal engine, in the order StartDeal, bidding, ordering, whisting, choosing, playing.
 * After each deal it calls AddEntries, then SettlePools, then Points, and checks invariants after
 * every deal.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "cards/three_deal.h"
#include "scoring/three_score.h"

namespace tarvelin::three {
namespace {

using W = WhistWord;

// Shared base conventions; tests override Whist, Hill, PassDeal and others after the call.
Conventions Variant(std::int16_t variant) {
  Conventions c;
  c.Pool = 20;
  c.Variacy = variant;
  c.Whist = 0;
  c.Consolation = 0;
  c.Pass = 1;
  c.TakePass = 0;
  c.Ten = 1;
  c.Hill = 1;
  return c;
}

// A finished deal: player 0 declares, 1 and 2 defend.
Deal Finished(const Conventions& c, float contract, Ending ending, std::array<int, 3> tricks,
              W first = W::None, W second = W::None) {
  // The stage is set to Over without play, so DealEntries sees only the fields set here. An
  // all-pass deal gets declarer −1, and the declarer's own whist word is None.
  Deal deal;
  deal.conventions = c;
  deal.stage = Stage::Over;
  deal.ending = ending;
  deal.contract = contract;
  deal.declarer = ending == Ending::AllPass ? -1 : 0;
  deal.tricks = tricks;
  deal.whists = {W::None, first, second};
  return deal;
}

struct EntryRow {
  const char* name;
  std::int16_t variant;
  std::int16_t whist;  // 0 responsible, 1 half-responsible
  float contract;
  Ending ending;
  std::array<int, 3> tricks;
  W first, second;
  Score expected;
};

// whists[i][j] holds whists written by player i on player j, as the final-settlement row "40
// whists of 1 on 0" shows. Only these four cells can be set; the rest keep their defaults.
Score Entries(std::array<std::int64_t, 3> pool, std::array<std::int64_t, 3> mountain,
              std::int64_t w10, std::int64_t w20, std::int64_t w12 = 0, std::int64_t w21 = 0) {
  Score s;
  s.pool = pool;
  s.mountain = mountain;
  s.whists[1][0] = w10;
  s.whists[2][0] = w20;
  s.whists[1][2] = w12;
  s.whists[2][1] = w21;
  return s;
}

// Six made exactly with 2 and 2 tricks gives pool 2 and 4 whists each. In the overtrick row player
// 2 takes 1 of the 2 owed and gets mountain 2 and whists 2. The Leningrad rows show double the
// Sochi numbers for the same deal: 8 → 16, 20 → 40 and 16 → 32.
TEST(ThreeScore, DealEntriesByVariant) {
  const float six = 0, sevenHearts = 8, eight = 12;
  const std::vector<EntryRow> rows = {
      {"Сочинка six made exactly, two whisters", kSochi, 0, six, Ending::Played, {6, 2, 2},
       W::Whist, W::Whist, Entries({2, 0, 0}, {0, 0, 0}, 4, 4)},
      {"Сочинка six with an overtrick: the one short of his half writes the missing trick",
       kSochi, 0, six, Ending::Played, {7, 2, 1}, W::Whist, W::Whist,
       Entries({2, 0, 0}, {0, 0, 2}, 4, 2)},
      {"Сочинка lone responsible whister short of the obligation", kSochi, 0, six,
       Ending::Played, {7, 1, 2}, W::Pass, W::Whist, Entries({2, 0, 0}, {0, 0, 2}, 0, 6)},
      {"Ленинградка lone half-responsible whister answers for half", kLeningrad, 1, six,
       Ending::Played, {7, 1, 2}, W::Pass, W::Whist, Entries({2, 0, 0}, {0, 0, 0}, 0, 12)},
      {"Сочинка seven down two, two whisters, each gets the consolation", kSochi, 0,
       sevenHearts, Ending::Played, {5, 3, 2}, W::Whist, W::Whist,
       Entries({0, 0, 0}, {8, 0, 0}, 20, 16)},
      {"Ленинградка seven down two doubles whists and mountain", kLeningrad, 0, sevenHearts,
       Ending::Played, {5, 3, 2}, W::Whist, W::Whist, Entries({0, 0, 0}, {16, 0, 0}, 40, 32)},
      {"Ростов seven down two, ten whists consolation a trick, also to the passer", kRostov, 0,
       sevenHearts, Ending::Played, {5, 3, 2}, W::Whist, W::Pass,
       Entries({0, 0, 0}, {8, 0, 0}, 40, 20)},
      {"eight not whisted", kSochi, 0, eight, Ending::NotWhisted, {0, 0, 0}, W::Pass, W::Pass,
       Entries({6, 0, 0}, {0, 0, 0}, 0, 0)},
      {"Сочинка half a whist on a six", kSochi, 0, six, Ending::HalfWhisted, {0, 0, 0}, W::Pass,
       W::HalfWhist, Entries({2, 0, 0}, {0, 0, 0}, 0, 4)},
      {"Ленинградка half a whist on a seven", kLeningrad, 0, sevenHearts, Ending::HalfWhisted,
       {0, 0, 0}, W::Pass, W::HalfWhist, Entries({4, 0, 0}, {0, 0, 0}, 0, 8)},
      {"misere made", kSochi, 0, kMisere, Ending::Played, {0, 6, 4}, W::None, W::None,
       Entries({10, 0, 0}, {0, 0, 0}, 0, 0)},
      {"Сочинка misere caught twice", kSochi, 0, kMisere, Ending::Played, {2, 4, 4}, W::None,
       W::None, Entries({0, 0, 0}, {20, 0, 0}, 0, 0)},
      {"Ленинградка misere caught twice", kLeningrad, 0, kMisere, Ending::Played, {2, 4, 4},
       W::None, W::None, Entries({0, 0, 0}, {40, 0, 0}, 0, 0)},
      {"Сочинка without three on a seven", kSochi, 0, 5.0f, Ending::WithoutThree, {0, 0, 0},
       W::None, W::None, Entries({0, 0, 0}, {12, 0, 0}, 0, 0)},
      {"checked ten made: no whists", kSochi, 0, 20.0f, Ending::Played, {10, 0, 0}, W::Whist,
       W::Whist, Entries({10, 0, 0}, {0, 0, 0}, 0, 0)},
  };
  // SCOPED_TRACE names the failing row; the whist style comes from the row, over Variant's 0.
  for (const EntryRow& row : rows) {
    SCOPED_TRACE(row.name);
    Conventions c = Variant(row.variant);
    c.Whist = row.whist;
    const Score s = DealEntries(Finished(c, row.contract, row.ending, row.tricks, row.first,
                                         row.second));
    EXPECT_EQ(s.pool, row.expected.pool);
    EXPECT_EQ(s.mountain, row.expected.mountain);
    EXPECT_EQ(s.whists, row.expected.whists);
  }
}

TEST(ThreeScore, AllPassEntries) {
  struct Row {
    const char* name;
    std::int16_t variant;
    std::int16_t passDeal;
    int passesBefore;
    int dealer;
    std::array<int, 3> tricks;
    Score expected;
  };
  // Rostov gives the player with no tricks pool 2 and puts whists on the other two.
  Score rostov;
  rostov.pool = {0, 0, 2};
  rostov.whists[2][0] = 50;  // 5 whists x price 2 x five tricks more
  rostov.whists[2][1] = 50;
  Score fee;
  fee.pool = {0, 0, 0};
  fee.mountain = {4 * 3 + 3, 3 * 3, 3 * 3};  // third in a row: x3, and the dealer's fee 3
  // The Sochi row follows one earlier all-pass deal: 5 tricks × 2 = 10 mountain each, and the
  // player with no tricks gets pool 2.
  const std::vector<Row> rows = {
      {"Сочинка second in a row: two a trick", kSochi, 0, 1, 0, {5, 5, 0},
       Entries({0, 0, 2}, {10, 10, 0}, 0, 0)},
      {"Ростов: whists on whoever took more", kRostov, 0, 1, 0, {5, 5, 0}, rostov},
      {"the dealer's fee after the third", kSochi, 1, 2, 0, {4, 3, 3}, fee},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Conventions c = Variant(row.variant);
    c.PassDeal = row.passDeal;
    Deal deal = Finished(c, kPass, Ending::AllPass, row.tricks);
    deal.passesBefore = row.passesBefore;
    deal.dealer = row.dealer;
    const Score s = DealEntries(deal);
    EXPECT_EQ(s, row.expected);
  }
}

TEST(ThreeScore, APoolThatFillsPassesItsPointsOn) {
  struct Row {
    const char* name;
    std::int16_t variant;
    std::array<std::int64_t, 3> pools;
    std::array<std::int64_t, 3> settledPools;
    std::array<std::int64_t, 3> mountains;
    std::int64_t whists01, whists02;
    bool over;
  };
  // Sochi {24, 18, 10}: the surplus of 4 fills player 1 (+2) and then player 2 (+2), and player 0
  // gets 20 whists on each. Rostov {25, 20, 19}: player 2 takes 1, the other 4 come off player 0's
  // mountain, and the 1 point is worth 10 whists. Leningrad closes at 20 × 3 = 60; 26 + 20 + 14
  // reaches it and 59 does not.
  const std::vector<Row> rows = {
      {"to the next player, then the one after", kSochi, {24, 18, 10}, {20, 20, 12}, {0, 0, 0},
       20, 20, false},
      {"what fits nowhere comes off the mountain", kRostov, {25, 20, 19}, {20, 20, 20},
       {-4, 0, 0}, 0, 10, true},
      {"Ленинградка closes all pools at three lengths", kLeningrad, {26, 20, 14}, {20, 20, 20},
       {-12, 0, 12}, 0, 0, true},
      {"Ленинградка stays open below three lengths", kLeningrad, {26, 20, 13}, {26, 20, 13},
       {0, 0, 0}, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Conventions c = Variant(row.variant);
    Score s;
    s.pool = row.pools;
    SettlePools(s, c);
    EXPECT_EQ(s.pool, row.settledPools);
    EXPECT_EQ(s.mountain, row.mountains);
    EXPECT_EQ(s.whists[0][1], row.whists01);
    EXPECT_EQ(s.whists[0][2], row.whists02);
    EXPECT_EQ(GameOver(s, c), row.over);
  }
}

TEST(ThreeScore, FinalSettlementSharesTheMountainAndNetsTheWhists) {
  struct Row {
    const char* name;
    std::int16_t variant;
    std::int16_t hill;
    std::array<std::int64_t, 3> pools;
    std::array<std::int64_t, 3> mountains;
    std::int64_t whists10;
    std::array<double, 3> points;
  };
  const double third = 80.0 / 3;
  // Mountains 30, 10, 20 average 20; the differences −10, 10, 0 times 10 give the points. Pool 17
  // is 3 short and counts as mountain 3, average 1, giving −20, 10, 10. Leningrad's 2 short counts
  // as 4, so player 0 is 8/3 above the average, ×10 = 80/3.
  const std::vector<Row> rows = {
      {"mountains 30, 10, 20", kSochi, 1, {20, 20, 20}, {30, 10, 20}, 0, {-100, 100, 0}},
      {"with 40 whists of 1 on 0", kSochi, 1, {20, 20, 20}, {30, 10, 20}, 40, {-140, 140, 0}},
      {"mountain halved", kRostov, 0, {20, 20, 20}, {30, 10, 20}, 0, {-50, 50, 0}},
      {"a pool short counts as mountain", kSochi, 1, {17, 20, 20}, {0, 0, 0}, 0, {-20, 10, 10}},
      {"Ленинградка: two mountain points a pool point", kLeningrad, 1, {18, 20, 20}, {0, 0, 0}, 0,
       {-third, third / 2, third / 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Conventions c = Variant(row.variant);
    c.Hill = row.hill;
    Score s;
    s.pool = row.pools;
    s.mountain = row.mountains;
    s.whists[1][0] = row.whists10;
    const auto points = Points(s, c);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(points[i], row.points[i], 1e-9) << "player " << i;
    const auto owed = Settlement(s, c);
    // What 0 owes 1 is the negative of what 1 owes 0.
    EXPECT_NEAR(owed[0][1], -owed[1][0], 1e-9);
  }
}

// Whole games with random legal words and cards, written deal by deal.
int RandomChoice(Rng& rng, int count) { return RandomBelow(rng, count); }

// Picks uniformly from the cards in the set; the set must not be empty.
int RandomCard(Rng& rng, Cards cards) {
  const std::vector<int> list = CardList(cards);
  return list[static_cast<std::size_t>(RandomChoice(rng, static_cast<int>(list.size())))];
}

// Drives one deal through the engine until Over, making one random legal choice per step.
// StartDeal is given the dealer and the count of consecutive all-pass deals before it.
Deal RandomDeal(Rng& rng, const Conventions& c, int dealer, int passes) {
  Deal deal = StartDeal(c, dealer, passes, ShuffledPack(rng));
  while (deal.stage != Stage::Over) {
    switch (deal.stage) {
      case Stage::Bidding: {
        const BidChoices choices = AllowedBids(deal);
        // Three passes in the list make passing more likely, so many deals end all-pass. Only the
        // lowest allowed game is offered.
        std::vector<float> words{kPass, kPass, kPass};
        if (!choices.games.empty()) words.push_back(choices.games.front());
        if (choices.misere) words.push_back(kMisere);
        Bid(deal, words[static_cast<std::size_t>(RandomChoice(rng, static_cast<int>(words.size())))]);
        break;
      }
      case Stage::Ordering: {
        const Cards hand = deal.hands[static_cast<std::size_t>(deal.declarer)];
        const int a = RandomCard(rng, hand);
        // The second discard is drawn from the hand without the first, so the two cards differ.
        const int b = RandomCard(rng, hand & ~CardBit(a));
        // Giving up is tried in 1 of 8 orderings, only under Wo3WoWhist 0 and never on a misere.
        const bool giveUp = c.Wo3WoWhist == 0 && deal.contract != kMisere && RandomChoice(rng, 8) == 0;
        Order(deal, CardBit(a) | CardBit(b), deal.contract, giveUp);
        break;
      }
      case Stage::Whisting: {
        const auto words = AllowedWhists(deal);
        Whist(deal, words[static_cast<std::size_t>(RandomChoice(rng, static_cast<int>(words.size())))]);
        break;
      }
      case Stage::Choosing:
        ChooseOpen(deal, RandomChoice(rng, 2) == 0);
        break;
      case Stage::Playing:
        Play(deal, RandomCard(rng, LegalCards(deal)));
        break;
      case Stage::Over:
        break;
    }
  }
  return deal;
}

TEST(ThreeScore, FinalWhistsSumToZeroOverRandomGames) {
  // A fixed seed makes every run deal the same games.
  Rng rng(20261213);
  for (int game = 0; game < 60; ++game) {
    // The game index drives each convention through its values, so the 60 games cover the
    // combinations with short pools of 6 to 10.
    Conventions c = Variant(static_cast<std::int16_t>(game % 3));
    c.Pool = static_cast<std::int16_t>(6 + game % 5);
    c.Hill = static_cast<std::int16_t>(game % 2);
    c.Whist = static_cast<std::int16_t>((game / 2) % 2);
    c.Wo3WoWhist = static_cast<std::int16_t>((game / 3) % 2);
    c.Ten = static_cast<std::int16_t>((game / 5) % 2);
    c.PassDeal = static_cast<std::int16_t>(game % 3);
    Score totals;
    int dealer = 0, passes = 0, deals = 0;
    while (!GameOver(totals, c)) {
      // Caps a game at 400 deals so a game whose pools never fill fails instead of looping.
      ASSERT_LT(++deals, 400) << "game " << game << " never fills its pools";
      const Deal deal = RandomDeal(rng, c, dealer, passes);
      // Played and all-pass deals share 10 tricks; deals ending without play record none.
      ASSERT_EQ(deal.tricks[0] + deal.tricks[1] + deal.tricks[2],
                deal.ending == Ending::Played || deal.ending == Ending::AllPass ? 10 : 0);
      AddEntries(totals, DealEntries(deal));
      SettlePools(totals, c);
      const auto points = Points(totals, c);
      ASSERT_NEAR(points[0] + points[1] + points[2], 0.0, 1e-6) << "game " << game;
      for (std::size_t p = 0; p < 3; ++p) {
        // Leningrad pools are exempt: they may stand past the length until all three close.
        if (c.Variacy != kLeningrad) {
          ASSERT_LE(totals.pool[p], c.Pool) << "a settled pool never stands above its length";
        }
        // No player ever writes whists on himself.
        ASSERT_EQ(totals.whists[p][p], 0);
      }
      // The all-pass streak feeds the next StartDeal and resets after any other ending; the deal
      // passes to the next player each time.
      passes = deal.ending == Ending::AllPass ? passes + 1 : 0;
      dealer = NextPlayer(dealer);
    }
  }
}

}  // namespace
}  // namespace tarvelin::three
