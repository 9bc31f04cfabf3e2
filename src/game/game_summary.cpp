/*
 * Turns the finished deals of the game record into a statistics summary from the local player's
 * side, and KeepGameSummary appends it to a file. Each deal gets its contract, declarer, tricks,
 * points after it and, when strategy::JudgeDeal gives a verdict, the tricks that side gave away.
 */
#include "game/game_summary.h"

#include "core/seats.h"
#include "game/record_text.h"
#include "settings/summary_file.h"
#include "strategy/verdict.h"

namespace tarvelin {

namespace {

// The tricks the cards of `playerNo`'s side gave away: the declarer's own,
// or the defender's with the dummy's, which the defender plays.
std::optional<int> GivenAway(const DealRecord& deal, std::int16_t playerNo) {
  // No verdict gives no count rather than zero.
  const std::optional<strategy::Verdict> verdict = strategy::JudgeDeal(deal);
  if (!verdict) return std::nullopt;
  const bool declarer = playerNo == deal.DeclarerNo;
  int given = 0;
  for (const strategy::CardLoss& loss : verdict->losses) {
    // A loss counts for the declarer's side only when the declarer made it, and for the other side
    // whenever anyone else did, dummy included.
    if ((loss.playerNo == deal.DeclarerNo) == declarer) given += loss.cost;
  }
  return given;
}

SummaryDeal SummaryOf(const DealRecord& deal, std::int16_t me) {
  SummaryDeal d;
  d.number = deal.Number;
  // A deal without a declarer is summarized as a pass.
  d.contract = deal.DeclarerNo > 0 ? deal.Contract : kPass;
  d.declarer = deal.DeclarerNo <= 0   ? SummaryDeal::Declarer::None
               : deal.DeclarerNo == me ? SummaryDeal::Declarer::Me
                                       : SummaryDeal::Declarer::Opponent;
  d.whisting = deal.Whisting;
  d.withoutThree = deal.WithoutThree;
  if (deal.DeclarerNo > 0) d.declarerTricks = deal.Takes[static_cast<std::size_t>(deal.DeclarerNo)];
  d.myTricks = deal.Takes[static_cast<std::size_t>(me)];
  // HostPoints is negated for the joiner.
  d.pointsAfter = me == kHostPlayer ? deal.HostPoints : -deal.HostPoints;
  d.given = GivenAway(deal, me);
  return d;
}

}  // namespace

GameSummary SummaryOfGame(const Variables& v, bool againstComputer, std::time_t ended) {
  GameSummary g;
  g.ended = ended;
  g.variant = v.Conv.Variacy;
  g.pool = v.Conv.Pool;
  // Over only when both pools are full.
  g.over = v.MyPula == v.Conv.Pool && v.OpponentPula == v.Conv.Pool;
  g.againstComputer = againstComputer;
  g.myName = v.MyName;
  g.opponentName = v.OpponentName;
  const std::int16_t me = LocalPlayer(v);
  for (const DealRecord* deal : FinishedDeals(v.Record))
    g.deals.push_back(SummaryOf(*deal, me));
  // With no deals, finalPoints keeps its default.
  if (!g.deals.empty()) g.finalPoints = g.deals.back().pointsAfter;
  return g;
}

bool KeepGameSummary(const Variables& v, const std::filesystem::path& file, bool againstComputer,
                     std::time_t ended) {
  // Nothing to write counts as success, so false only means a failed append.
  if (file.empty() || FinishedDeals(v.Record).empty()) return true;
  return AppendSummary(file, SummaryOfGame(v, againstComputer, ended));
}

}  // namespace tarvelin
