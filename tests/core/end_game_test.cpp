/*
 * Checks EndGameText, which builds the message shown when the named player stops the game,
 * choosing win, draw or loss wording by the sign of the points.
 */
#include "core/end_game.h"

#include <gtest/gtest.h>

namespace tarvelin {
namespace {

TEST(EndGameText, TellsTheResultByTheSignOfThePoints) {
  struct Row {
    int points;
    const char* text;
  };
  const Row rows[] = {
      {5, "Вася прерывает игру. Ваш выигрыш в вистах: 5."},
      {0, "Вася прерывает игру. Результат игры: ничья."},
      {-7, "Вася прерывает игру. Ваш проигрыш в вистах: -7."},
      {-12, "Вася прерывает игру. Ваш проигрыш в вистах: -12."},
      {1, "Вася прерывает игру. Ваш выигрыш в вистах: 1."},
      {-1, "Вася прерывает игру. Ваш проигрыш в вистах: -1."},
  };
  // The rows with ±1 test the values next to zero, and losses print their minus sign.
  for (const Row& row : rows)
    EXPECT_EQ(EndGameText("Вася", row.points), row.text) << row.points;
}

}  // namespace
}  // namespace tarvelin
