/*
 * Builds the text of a game record. ShortCard and HandLine map rank 7 to 14 and suit 1 to 4 onto
 * sign tables. TricksOf cuts the recorded plays into tricks and asks the solver's TrickWinner for
 * each winner. ContractText, BiddingText and DealSummary each build one line from a DealRecord,
 * using the player names in the GameRecord. FinishedDeals picks out the deals that reached a
 * contract.
 */
#include "game/record_text.h"

#include <algorithm>
#include <array>

#include "cards/bids.h"
#include "game/verdict_text.h"
#include "strategy/card_set.h"
#include "strategy/positions.h"
#include "strategy/solver.h"

namespace tarvelin {

namespace {

constexpr std::array<const char*, 8> kRankSigns{"7", "8", "9", "10", "В", "Д", "К", "Т"};
constexpr std::array<const char*, 4> kSuitSigns{"♠", "♣", "♦", "♥"};

// The minus is U+2212 rather than a hyphen, so -5 gives "−5". Zero carries no sign.
std::string Signed(int value) {
  if (value > 0) return "+" + std::to_string(value);
  if (value < 0) return "\u2212" + std::to_string(-value);
  return "0";
}

}  // namespace

std::string ShortCard(const Card& card) {
  // Only pack cards reach the tables, where Rank - 7 and Suit - 1 are valid indexes. Rank 10 with
  // suit 4 gives "10♥".
  if (!IsPackCard(card)) return "?";
  return std::string(kRankSigns[static_cast<std::size_t>(card.Rank - 7)]) +
         kSuitSigns[static_cast<std::size_t>(card.Suit - 1)];
}

std::string HandLine(const Hand& hand) {
  std::string line;
  // Suits are visited 1 to 4, so the line runs ♠ ♣ ♦ ♥. A suit with no cards is skipped entirely,
  // and suits are separated by two spaces.
  for (std::int16_t suit = 1; suit <= 4; ++suit) {
    std::vector<std::int16_t> ranks;
    for (const Card& card : hand) {
      if (IsPackCard(card) && card.Suit == suit) ranks.push_back(card.Rank);
    }
    if (ranks.empty()) continue;
    // Sorting through reverse iterators puts the ranks in descending order, so a spade ace and
    // nine followed by a heart jack read "♠ Т 9  ♥ В".
    std::sort(ranks.rbegin(), ranks.rend());
    if (!line.empty()) line += "  ";
    line += kSuitSigns[static_cast<std::size_t>(suit - 1)];
    for (std::int16_t rank : ranks)
      line += std::string(" ") + kRankSigns[static_cast<std::size_t>(rank - 7)];
  }
  return line;
}

std::vector<RecordedTrick> TricksOf(const DealRecord& deal) {
  const bool allPass = deal.Contract == kPass;
  // An all-pass deal has two cards to a trick, any other deal three, and the plays are cut in
  // order into groups of that size.
  const int perTrick = allPass ? 2 : 3;
  strategy::Table rules;
  rules.seats = perTrick;
  rules.trump = allPass ? strategy::kNoTrump : strategy::TrumpOf(deal.Contract);
  std::vector<RecordedTrick> tricks;
  for (std::size_t i = 0; i < deal.Plays.size(); ++i) {
    if (i % static_cast<std::size_t>(perTrick) == 0) tricks.emplace_back();
    RecordedTrick& trick = tricks.back();
    trick.cards.push_back(deal.Plays[i]);
    trick.plays.push_back(static_cast<int>(i));
    if (static_cast<int>(trick.cards.size()) < perTrick) continue;
    // In a two-card trick the third slot stays 0 and rules.seats limits the comparison to the
    // first two.
    std::array<int, 3> cards{};
    bool valid = true;
    for (std::size_t k = 0; k < trick.cards.size(); ++k) {
      valid = valid && IsPackCard(trick.cards[k].Played);
      if (valid) cards[k] = strategy::IndexOf(trick.cards[k].Played);
    }
    // A trick holding a card that is not a pack card keeps winner -1, as does a last trick that is
    // not yet full.
    if (!valid) continue;
    // Leader 0 is the trick's first card. The returned position is mapped back to whoever played
    // that card.
    const int winner = strategy::TrickWinner(rules, cards, 0);
    trick.winner = trick.cards[static_cast<std::size_t>(winner)].PlayerNo;
  }
  return tricks;
}

std::string ContractText(const GameRecord& game, const DealRecord& deal) {
  // A declarer number of 0 or below is treated as an all-pass deal, whatever the contract.
  if (deal.Contract == kPass || deal.DeclarerNo <= 0) return "распасовка";
  std::string text = BidName(deal.Contract) + ", играет " + PlayerName(game, deal.DeclarerNo);
  if (deal.WithoutThree) return text + ", без трех без вистов";
  // A misere gets no whist note.
  if (deal.Contract == kMisere) return text;
  return text + (deal.Whisting ? ", вист" : ", без виста");
}

std::string BiddingText(const GameRecord& game, const DealRecord& deal) {
  std::string text;
  for (const DealRecord::Bid& bid : deal.Bids) {
    if (!text.empty()) text += ", ";
    text += PlayerName(game, bid.PlayerNo) + " — " + BidName(bid.Value);
  }
  return text;
}

std::string DealSummary(const GameRecord& game, const DealRecord& deal) {
  std::string line = std::to_string(deal.Number) + ". Сдает " + PlayerName(game, deal.DealerNo) +
                     ". " + ContractText(game, deal) + ".";
  // Tricks are listed only when the deal was actually played out: an all-pass deal, or a contract
  // that someone whisted.
  const bool played = deal.Contract == kPass || deal.Whisting;
  if (played) {
    line += " Взятки: " + PlayerName(game, 1) + " " + std::to_string(deal.Takes[1]) + ", " +
            PlayerName(game, 2) + " " + std::to_string(deal.Takes[2]) + ".";
  }
  // Player 2's points are always the negation of HostPoints, so a deal where the host gains 10
  // shows "+10" and "−10".
  line += " Очки: " + PlayerName(game, 1) + " " + Signed(deal.HostPoints) + ", " +
          PlayerName(game, 2) + " " + Signed(-deal.HostPoints) + ".";
  return line;
}

// The pointers point into game.Deals and stay valid only while that vector is unchanged.
std::vector<const DealRecord*> FinishedDeals(const GameRecord& game) {
  std::vector<const DealRecord*> deals;
  for (const DealRecord& deal : game.Deals) {
    if (deal.Contract != kNoBid) deals.push_back(&deal);
  }
  return deals;
}

}  // namespace tarvelin
