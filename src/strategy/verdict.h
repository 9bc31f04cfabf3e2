#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/deal_record.h"
#include "strategy/solver.h"

namespace tarvelin::strategy {

// A card that gave tricks away: with best play by both sides from the
// position before it, its side would have done better by `cost` tricks.
struct CardLoss {
  int play = 0;   // index into DealRecord::Plays
  int trick = 0;  // 1..10
  std::int16_t playerNo = 0;  // who held the card: 0 the dummy
  int card = kNoCard;
  int better = kNoCard;  // a card that would have kept those tricks
  int cost = 0;
};

// What best play says about a deal that was played out, every hand open
// from the opening lead: the declarer's tricks with best play by both sides
// (in a misere the declarer tries to take none, the defence to give him
// tricks), the tricks he took as the deal was settled, and each card that
// cost its side a trick.
struct Verdict {
  bool misere = false;
  int best = 0;
  int taken = 0;
  std::vector<CardLoss> losses;  // in the order the cards were played

  // The first card of the declarer's side (declarer) or of the defence (the
  // defender and the dummy) that cost a trick.
  std::optional<CardLoss> FirstLoss(bool declarerSide, std::int16_t declarerNo) const;
};

// The verdict of a played-out deal (a whisted game or a misere, also one
// ended early by an offer); nothing for a deal that was not played out or a
// record that does not hold together (hands that are not three tens of
// different cards, a card out of turn or against the rules).
std::optional<Verdict> JudgeDeal(const DealRecord& deal, Solver& solver);
// The same with a solver of its own, sized for one deal.
std::optional<Verdict> JudgeDeal(const DealRecord& deal);

// The solver's seat of each player of a game: the dummy leads the first
// trick (seat 0), the non-dealer follows (seat 1), the dealer plays last.
int GameSeatOf(const DealRecord& deal, std::int16_t playerNo);

}  // namespace tarvelin::strategy
