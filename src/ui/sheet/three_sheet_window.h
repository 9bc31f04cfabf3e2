#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/three_game.h"
#include "ui/dialogs/game_dialog.h"

namespace tarvelin {

// frmResult for the game for three: the sheet as players draw it, each
// player's points in whists if the game ended now (red once it has), and
// the way on: "Продолжить", "Ход игры" (the three players' points deal by
// deal), "Разбор" and "Записи" of each deal, "Выход".
class ThreeSheetWindow : public GameDialog {
  Q_OBJECT

 public:
  ThreeSheetWindow(Variables& v, const std::vector<three::DealReport>& deals,
                   const std::array<std::string, three::kPlayers>& names, std::uint64_t seed,
                   QWidget* parent);

  // Whether the player chose "Продолжить"; valid once the window has closed.
  bool Continues() const { return continues_; }

 private:
  void Leave();

  const std::vector<three::DealReport>& deals_;
  std::array<std::string, three::kPlayers> names_;
  bool gameOver_ = false;
  bool continues_ = false;
};

// frmGraph for three: each player's points in whists after every deal, one
// line each, the player's own drawn heavier.
class ThreeGraphWindow : public GameDialog {
  Q_OBJECT

 public:
  ThreeGraphWindow(Variables& v, const std::vector<three::DealReport>& deals,
                   const std::array<std::string, three::kPlayers>& names, QWidget* parent);
};

// "Записи" or "Разбор" for three: the deals in a list, the chosen one in
// words beside it (the last deal chosen first).
class ThreeDealsWindow : public GameDialog {
  Q_OBJECT

 public:
  enum class Kind { Record, Verdict };
  ThreeDealsWindow(Variables& v, Kind kind, const std::vector<three::DealReport>& deals,
                   const std::array<std::string, three::kPlayers>& names, QWidget* parent);
};

}  // namespace tarvelin
