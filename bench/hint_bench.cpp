// "Подсказка" against the computer: the strong player's thinking in the
// player's seat, with the effort the program uses. For N random deals the
// hint is asked twice: for the player's first word (the dummy has passed),
// and for the dummy's opening lead when the other player declares 6 пик and
// the player whists. Prints the median, 90th percentile and worst CPU time of
// each kind.
//
//   hint_bench [--deals N] [--seed S]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cards/deck.h"
#include "game/hinter.h"
#include "measures.h"

using namespace tarvelin;

namespace {

Variables RandomTable(Rng& rng) {
  Variables v;
  v.IsHost = true;
  v.MyName = "Игрок";
  v.OpponentName = "Компьютер";
  v.DealerNo = kHostPlayer;
  SetSeats(v);
  MakeDeck(v);
  ShuffleDeck(v, rng);
  DealCards(v);
  SortHand(v.HandCntr);
  return v;
}

double TimeHint(Hinter& hinter, const Variables& v, HintMoment moment) {
  const double start = bench::ThreadCpuSeconds();
  const Hint hint = hinter.Suggest(v, moment);
  const double ms = (bench::ThreadCpuSeconds() - start) * 1e3;
  if (hint.text.empty()) std::printf("no hint\n");
  return ms;
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("  %s: median %.0f ms, 90%% %.0f ms, worst %.0f ms\n", what,
              bench::Percentile(ms, 0.5), bench::Percentile(ms, 0.9),
              *std::max_element(ms.begin(), ms.end()));
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 40;
  unsigned long long seed = 22;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--deals") deals = std::atoi(argv[i + 1]);
    if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  Rng rng(seed);
  std::vector<double> bids;
  std::vector<double> cards;
  const double loadBefore = bench::LoadAverage();
  for (int d = 0; d < deals; ++d) {
    Variables v = RandomTable(rng);
    {
      Hinter hinter;
      hinter.See(v, strategy::Sight::HandFaceUp, Place::Cntr);
      v.BidLeft = kPass;
      v.BidTurns = 1;
      v.TurnNo = kHostPlayer;
      bids.push_back(TimeHint(hinter, v, HintMoment::Bid));
    }
    {
      Hinter hinter;
      hinter.See(v, strategy::Sight::HandFaceUp, Place::Cntr);
      v.BidRight = 0;
      v.BidCntr = kPass;
      v.BidTurns = 3;
      hinter.See(v, strategy::Sight::Talon);
      v.Contract = 0;
      v.Whisting = true;
      v.TurnNo = kDummy;
      hinter.See(v, strategy::Sight::HandFaceUp, Place::Left);
      cards.push_back(TimeHint(hinter, v, HintMoment::DummyCard));
    }
  }
  std::printf("hint of %d random deals (thread CPU time)\n", deals);
  Print("first word", bids);
  Print("dummy's lead for the defender", cards);
  std::printf("  load average %.2f before, %.2f after\n", loadBefore, bench::LoadAverage());
  return 0;
}
