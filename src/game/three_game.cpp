/*
 * Runs whole computer-only games for three and writes each finished deal as a JSON line. PlayGame
 * starts each deal from a pack that PackOfDeal derives from the game seed and the deal number
 * alone. TakeTurn then drives the three seat players until the deal is over. After that the deal's
 * entries go onto a running score sheet, the pools are settled and the deal is reported through
 * the callback. AfterDeal carries the dealer and the run of all-pass deals into the next deal,
 * DoubleDummy adds a solver's best-play count for a deal played out, and DealJson turns a report
 * into one line.
 */
#include "game/three_game.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>

#include "strategy/solver.h"
#include "strategy/three_view.h"

namespace tarvelin::three {

namespace {

// Each deal is drawn from the seed and its number alone, so a game continued
// after a break deals on as it would have.
Rng DealRng(std::uint64_t seed, int number) {
  // The seed's two 32-bit halves, the deal number and a fixed last word make up the sequence; that
  // last word differs from PlayerRng's, so deal 1 and seat 1 of the same seed start from different
  // seed sequences.
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                    static_cast<std::uint32_t>(number), 0x7468u};
  return Rng(seq);
}

// A seat's stream depends only on the game seed and the seat, so every game with the same seed
// starts the same three players.
Rng PlayerRng(std::uint64_t seed, int player) {
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                    static_cast<std::uint32_t>(player), 0x706cu};
  return Rng(seq);
}

// The two lowest-numbered cards: countr_zero finds the lowest set bit, and that bit is cleared
// before the second search. The set must hold at least two cards.
Cards LowestTwo(Cards cards) {
  const Cards first = CardBit(std::countr_zero(cards));
  return first | CardBit(std::countr_zero(cards & ~first));
}

}  // namespace

std::array<int, 32> PackOfDeal(std::uint64_t seed, int number) {
  Rng shuffle = DealRng(seed, number);
  return ShuffledPack(shuffle);
}

ThreePlayer SeatPlayer(std::uint64_t seed, int seat, const Effort& effort) {
  return ThreePlayer(PlayerRng(seed, seat), effort);
}

void TakeTurn(Deal& deal, std::array<ThreePlayer, kPlayers>& players) {
  const int turn = deal.turn;
  switch (deal.stage) {
    case Stage::Bidding: {
      // A bid that MayBid refuses becomes a pass, so the bidding always moves on.
      const float bid = players[static_cast<std::size_t>(turn)].ChooseBid(ViewOf(deal, turn));
      Bid(deal, MayBid(deal, bid) ? bid : kPass);
      break;
    }
    case Stage::Ordering: {
      const OrderChoice order =
          players[static_cast<std::size_t>(turn)].ChooseOrder(ViewOf(deal, turn));
      // A without-three order is applied unchecked, and any other goes through MayOrder. Order may
      // still leave the deal in Ordering, so the stage is tested afterwards rather than the
      // check's result.
      if (order.withoutThree || MayOrder(deal, order.discard, order.contract)) {
        Order(deal, order.discard, order.contract, order.withoutThree);
      }
      // The fallback discards the turn's two lowest cards and keeps the contract already bid,
      // which leaves Ordering whatever the player chose.
      if (deal.stage == Stage::Ordering)
        Order(deal, LowestTwo(deal.hands[static_cast<std::size_t>(turn)]), deal.contract);
      break;
    }
    case Stage::Whisting: {
      const WhistWord word =
          players[static_cast<std::size_t>(turn)].ChooseWhist(ViewOf(deal, turn));
      // A word outside AllowedWhists becomes Pass.
      const auto allowed = AllowedWhists(deal);
      Whist(deal, std::find(allowed.begin(), allowed.end(), word) != allowed.end()
                      ? word
                      : WhistWord::Pass);
      break;
    }
    case Stage::Choosing:
      ChooseOpen(deal, players[static_cast<std::size_t>(turn)].ChooseOpen(ViewOf(deal, turn)));
      break;
    case Stage::Playing: {
      // The card is chosen by the seat that Controller names for the hand on turn, from that
      // seat's own view. LegalCards still judges it against the deal.
      const int chooser = Controller(deal, turn);
      const int card =
          players[static_cast<std::size_t>(chooser)].ChooseCard(ViewOf(deal, chooser));
      const Cards legal = LegalCards(deal);
      // A negative or illegal card is replaced by the lowest legal card. The card is tested for
      // being non-negative before CardBit is applied to it.
      Play(deal, card >= 0 && (legal & CardBit(card)) ? card : std::countr_zero(legal));
      break;
    }
    case Stage::Over:
      break;
  }
}

namespace {

// Only a deal played out is solved. The declarer's hand is rebuilt as dealt, plus the talon, minus
// the discard, and the first lead goes to the player after the dealer. The result pairs the best
// count with the tricks actually taken.
std::optional<std::pair<int, int>> DoubleDummy(const Deal& deal, strategy::Solver& solver) {
  if (deal.ending != Ending::Played) return std::nullopt;
  std::array<Cards, kPlayers> hands = deal.dealt;
  const auto declarer = static_cast<std::size_t>(deal.declarer);
  hands[declarer] = (hands[declarer] | deal.talon) & ~deal.discard;
  const int best =
      BestDeclarerTricks(hands, deal.declarer, deal.contract, NextPlayer(deal.dealer), solver);
  return std::pair{best, deal.tricks[declarer]};
}

}  // namespace

NextDeal AfterDeal(const Conventions& conventions, int dealer, int passesBefore, Ending ending) {
  // Any deal but an all-pass passes the deal on and resets the count. With PassDeal 1,
  // passesBefore 2 and another all-pass give inRow 3, so the next player deals with a count of 0.
  // With passesBefore 0, the same dealer deals again with a count of 1.
  if (ending != Ending::AllPass) return {NextPlayer(dealer), 0};
  const int inRow = passesBefore + 1;
  switch (conventions.PassDeal) {
    case 1:  // the same dealer deals again, up to three all-pass deals
      return inRow >= 3 ? NextDeal{NextPlayer(dealer), 0} : NextDeal{dealer, inRow};
    case 2:  // the deal stays while the all-pass deals go on
      return {dealer, inRow};
    default:
      // Any other PassDeal value passes the deal on but keeps counting the all-pass deals in a
      // row.
      return {NextPlayer(dealer), inRow};
  }
}

bool PlayGame(const GameSetup& setup, const std::function<void(const DealReport&)>& onDeal) {
  std::array<ThreePlayer, kPlayers> players{SeatPlayer(setup.seed, 0, setup.effort),
                                            SeatPlayer(setup.seed, 1, setup.effort),
                                            SeatPlayer(setup.seed, 2, setup.effort)};
  // One solver serves every deal of the game.
  strategy::Solver judge(16);
  Score sheet;
  // next starts at its defaults, so deal 1 is dealt by seat 0 with no passes before it.
  NextDeal next;
  for (int number = 1; number <= setup.dealLimit; ++number) {
    Deal deal =
        StartDeal(setup.conventions, next.dealer, next.passesBefore, PackOfDeal(setup.seed, number));
    while (deal.stage != Stage::Over)
      TakeTurn(deal, players);
    // sheet accumulates across deals, and each report holds a copy of it as it stood after that
    // deal.
    AddEntries(sheet, DealEntries(deal));
    SettlePools(sheet, setup.conventions);
    DealReport report;
    report.number = number;
    report.deal = deal;
    report.sheet = sheet;
    report.points = Points(sheet, setup.conventions);
    report.dd = DoubleDummy(deal, judge);
    report.gameOver = GameOver(sheet, setup.conventions);
    onDeal(report);
    if (report.gameOver) return true;
    next = AfterDeal(setup.conventions, deal.dealer, deal.passesBefore, deal.ending);
  }
  // Reached only when dealLimit deals have passed without GameOver.
  return false;
}

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string CardArray(Cards cards) {
  std::string out = "[";
  for (int card : CardList(cards)) {
    if (out.size() > 1) out += ", ";
    out += Quoted(CardCode(card));
  }
  return out + "]";
}

std::string Number(double value) {
  // Whists come in thirds from the shared mountain: two decimals, no "-0".
  const double rounded = std::round(value * 100) / 100;
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
  std::string out = text;
  // Trailing zeros, then a bare point, are stripped. 2.5 prints "2.50" and ends as "2.5". 10
  // prints "10.00"; the loop stops at the point, which is then removed, leaving "10". -0.001
  // rounds to -0, which compares equal to 0, so it prints "0.00" and ends as "0".
  while (out.back() == '0')
    out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string PlayerKey(int player) { return Quoted(std::to_string(player + 1)); }

}  // namespace

std::string DealJson(const DealReport& report) {
  const Deal& deal = report.deal;
  // Players are written 1-based, both as keys "1" to "3" and inside the bid and play arrays, while
  // the deal keeps them 0-based.
  std::string out = "{\"deal\": " + std::to_string(report.number);
  out += ", \"variant\": " + std::to_string(deal.conventions.Variacy);
  out += ", \"dealer\": " + std::to_string(deal.dealer + 1);
  out += ", \"hands\": {";
  for (int p = 0; p < kPlayers; ++p) {
    if (p) out += ", ";
    out += PlayerKey(p) + ": " + CardArray(deal.dealt[static_cast<std::size_t>(p)]);
  }
  out += "}, \"talon\": " + CardArray(deal.talon);
  out += ", \"bids\": [";
  for (std::size_t i = 0; i < deal.bidLog.size(); ++i) {
    if (i) out += ", ";
    out += "[" + std::to_string(deal.bidLog[i].first + 1) + ", " +
           Quoted(BidCode(deal.bidLog[i].second)) + "]";
  }
  // A negative declarer is written as null.
  out += "], \"declarer\": " + (deal.declarer >= 0 ? std::to_string(deal.declarer + 1) : "null");
  out += ", \"contract\": " + Quoted(BidCode(deal.contract));
  out += ", \"discard\": " + CardArray(deal.discard);
  out += ", \"whists\": {";
  bool firstWord = true;
  for (int p = 0; p < kPlayers; ++p) {
    const WhistWord word = deal.whists[static_cast<std::size_t>(p)];
    // Players whose word is None are left out, so this object may have fewer than three keys.
    if (word == WhistWord::None) continue;
    if (!firstWord) out += ", ";
    firstWord = false;
    out += PlayerKey(p) + ": " + Quoted(WhistWordText(word));
  }
  out += "}, \"plays\": [";
  for (std::size_t i = 0; i < deal.plays.size(); ++i) {
    if (i) out += ", ";
    out += "[" + std::to_string(deal.plays[i].first + 1) + ", " +
           Quoted(CardCode(deal.plays[i].second)) + "]";
  }
  out += "], \"tricks\": {";
  for (int p = 0; p < kPlayers; ++p) {
    if (p) out += ", ";
    out += PlayerKey(p) + ": " + std::to_string(deal.tricks[static_cast<std::size_t>(p)]);
  }
  out += "}, \"sheet\": {";
  // Each player's whists entry lists only the other two players.
  for (int p = 0; p < kPlayers; ++p) {
    const auto s = static_cast<std::size_t>(p);
    if (p) out += ", ";
    out += PlayerKey(p) + ": {\"pool\": " + std::to_string(report.sheet.pool[s]) +
           ", \"mountain\": " + std::to_string(report.sheet.mountain[s]) + ", \"whists\": {";
    bool firstOther = true;
    for (int q = 0; q < kPlayers; ++q) {
      if (q == p) continue;
      if (!firstOther) out += ", ";
      firstOther = false;
      out += PlayerKey(q) + ": " + std::to_string(report.sheet.whists[s][static_cast<std::size_t>(q)]);
    }
    out += "}}";
  }
  out += "}, \"points\": {";
  for (int p = 0; p < kPlayers; ++p) {
    if (p) out += ", ";
    out += PlayerKey(p) + ": " + Number(report.points[static_cast<std::size_t>(p)]);
  }
  out += "}, \"dd\": ";
  // dd is null whenever DoubleDummy gave none, that is, for a deal not played out.
  out += report.dd ? "{\"best\": " + std::to_string(report.dd->first) +
                         ", \"taken\": " + std::to_string(report.dd->second) + "}"
                   : std::string("null");
  out += ", \"game_over\": ";
  out += report.gameOver ? "true" : "false";
  return out + "}";
}

}  // namespace tarvelin::three
