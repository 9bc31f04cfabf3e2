/*
 * Builds the report shown when the opponent leaves, with his name and the local player's points; a
 * loss keeps its minus sign, as in "-12".
 */
#include "core/end_game.h"

namespace tarvelin {

std::string EndGameText(std::string_view opponentName, int points) {
  std::string text(opponentName);
  text += " прерывает игру. ";
  if (points > 0) {
    text += "Ваш выигрыш в вистах: " + std::to_string(points) + ".";
  } else if (points == 0) {
    text += "Результат игры: ничья.";
  } else {
    text += "Ваш проигрыш в вистах: " + std::to_string(points) + ".";
  }
  return text;
}

}  // namespace tarvelin
