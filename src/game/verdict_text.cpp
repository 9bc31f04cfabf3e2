/*
 * Turns a deal's verdict into Russian lines for the score sheet. VerdictText first returns a
 * single reason line for a deal with nothing to analyse (all-pass, without three, not whisted,
 * verdict missing). Otherwise it gives the best-play and played trick counts, then one line per
 * side naming that side's first costly card, built by SideLine from LossText. PlayerName maps the
 * record's player numbers to names.
 */
#include "game/verdict_text.h"

#include "cards/bids.h"
#include "cards/deck.h"
#include "core/plural.h"
#include "core/seats.h"
#include "strategy/card_set.h"

namespace tarvelin {

std::string TricksText(int tricks) {
  return std::to_string(tricks) + " " + PluralWord(tricks, "взятка", "взятки", "взяток");
}

// Any number other than 1 or 2 names the dummy.
std::string PlayerName(const GameRecord& game, std::int16_t playerNo) {
  if (playerNo == 1) return game.HostName;
  if (playerNo == 2) return game.JoinerName;
  return "Болван";
}

namespace {

std::string NameOfCard(int index) { return CardName(strategy::CardAt(index)); }

// The side's line: who it is and its first costly card.
std::string SideLine(const GameRecord& game, const std::string& role, std::int16_t playerNo,
                     const std::optional<strategy::CardLoss>& loss) {
  std::string line = role + " (" + PlayerName(game, playerNo) + "): ";
  if (!loss) return line + "без потерь.";
  return line + "первая потеря — " + LossText(game, *loss) + ".";
}

}  // namespace

std::string LossText(const GameRecord& game, const strategy::CardLoss& loss) {
  std::string text = std::to_string(loss.trick) + "-я взятка, " +
                     PlayerName(game, loss.playerNo) + ": " + NameOfCard(loss.card);
  if (loss.better != strategy::kNoCard) text += "; лучше: " + NameOfCard(loss.better);
  // The cost follows a true minus sign, so a cost of 1 reads "(−1)".
  return text + " (\u2212" + std::to_string(loss.cost) + ")";
}

std::string VerdictText(const GameRecord& game, const DealRecord& deal,
                        const std::optional<strategy::Verdict>& verdict) {
  // These early returns come before `*verdict` is read, and their order picks the message: an
  // all-pass deal is reported as such even when its verdict is also missing.
  if (deal.DeclarerNo <= 0) return "Распасовка: разбор бывает только у сыгранной игры.";
  if (deal.WithoutThree) return "Без трех без вистов: игра не разыгрывалась.";
  if (!deal.Whisting) return "Игра не вистовалась: разбирать нечего.";
  if (!verdict) return "Эту сдачу разобрать нельзя: запись ее неполна.";

  const strategy::Verdict& v = *verdict;
  std::string text;
  if (v.misere) {
    // For a misere, a best of 0 means the misere cannot be caught; 2 reads "ловится: 2 взятки у
    // играющего".
    text = v.best > 0 ? "Мизер при лучшей игре ловится: " + TricksText(v.best) + " у играющего."
                      : std::string("Мизер при лучшей игре не ловится.");
    text += v.taken > 0 ? "\nСыграно: " + TricksText(v.taken) + " у играющего."
                        : std::string("\nСыграно: мизер чистый.");
  } else {
    const int level = GameLevel(deal.Contract);
    text = "При лучшей игре: " + TricksText(v.best) + " у играющего (заказано " +
           std::to_string(level) + ").";
    text += "\nСыграно: " + std::to_string(v.taken) + ".";
  }
  if (deal.Settled) text += "\nРозыгрыш закончен принятым предложением.";
  // The declarer's line takes FirstLoss(true, …) and the defender's FirstLoss(false, …); the
  // second line is titled by whether the game is a misere.
  const std::int16_t defender = OtherPlayer(deal.DeclarerNo);
  text += "\n" + SideLine(game, "Играющий", deal.DeclarerNo, v.FirstLoss(true, deal.DeclarerNo));
  text += "\n" + SideLine(game, v.misere ? "Ловящий" : "Вистующий", defender,
                          v.FirstLoss(false, deal.DeclarerNo));
  return text;
}

}  // namespace tarvelin
