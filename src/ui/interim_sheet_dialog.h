#pragma once

#include "game/game_view.h"
#include "ui/game_dialog.h"

namespace tarvelin {

// A plain score sheet shown after every deal until the drawn pool sheet takes
// its place: both players' pool, mountain and whists, the points in whists,
// "Продолжить" and "Выход" (with the question, unless the game is over or the
// other player has left).
class InterimSheetDialog : public GameDialog {
  Q_OBJECT

 public:
  InterimSheetDialog(Variables& v, const SheetResult& result, QWidget* parent);

  SheetChoice Choice() const { return choice_; }

 private:
  void Leave();

  bool gameOver_;
  SheetChoice choice_ = SheetChoice::Continue;
};

}  // namespace tarvelin
