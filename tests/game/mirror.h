#pragma once

// The two instances' reports of the same game must mirror each other.

#include <QString>
#include <string>
#include <vector>

#include "game/deal_report.h"

namespace tarvelin::test {

// Empty when every deal mirrors; otherwise what differs first.
inline QString MirrorProblem(const std::vector<DealReport>& host,
                             const std::vector<DealReport>& joiner) {
  if (host.size() != joiner.size()) {
    return QString("host reported %1 deals, joiner %2").arg(host.size()).arg(joiner.size());
  }
  for (std::size_t i = 0; i < host.size(); ++i) {
    const DealReport& h = host[i];
    const DealReport& j = joiner[i];
    const QString deal = QString("deal %1: ").arg(i + 1);
    if (h.deal != j.deal || h.deal != static_cast<int>(i + 1)) return deal + "deal numbers";
    if (h.variant != j.variant) return deal + "variant";
    if (h.contract != j.contract)
      return deal + QString("contract %1 vs %2").arg(h.contract).arg(j.contract);
    if (h.declarerIsMe.has_value() != j.declarerIsMe.has_value()) return deal + "declarer presence";
    if (h.declarerIsMe && *h.declarerIsMe == *j.declarerIsMe)
      return deal + "both or neither declare";
    if (h.whisting != j.whisting || h.withoutThree != j.withoutThree) return deal + "whist flags";
    if (h.ourTakes != j.opponentTakes || h.opponentTakes != j.ourTakes) return deal + "tricks";
    if (h.myVist != j.opponentVist || h.myPula != j.opponentPula || h.myGora != j.opponentGora ||
        h.opponentVist != j.myVist || h.opponentPula != j.myPula || h.opponentGora != j.myGora) {
      return deal + "totals";
    }
    if (h.points != -j.points) return deal + QString("points %1 vs %2").arg(h.points).arg(j.points);
    if (h.gameOver != j.gameOver) return deal + "game over";
  }
  return {};
}

// Empty when the peer never offered twice in one turn: a turn of the peer
// ends with its step signal (after its card, or from the score sheet), and
// the offers panel stays hidden after an offer until the next turn.
inline QString SecondOfferProblem(const std::vector<std::string>& received) {
  int offers = 0;
  for (std::size_t i = 0; i < received.size(); ++i) {
    const std::string& m = received[i];
    if (m.starts_with("Kerbo008:")) offers = 0;
    const bool offer =
        m.starts_with("Kerbo019:") || m.starts_with("Kerbo022:") || m.starts_with("Kerbo025:");
    if (offer && ++offers > 1)
      return QString("message %1: %2 is a second offer in one turn").arg(i).arg(m.c_str());
  }
  return {};
}

}  // namespace tarvelin::test
