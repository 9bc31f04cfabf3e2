#pragma once

#include "cards/bids.h"
#include "game/game_view.h"
#include "ui/dialogs/game_dialog.h"

namespace tarvelin {

// frmGameSel ("Заказ игры"): the declarer orders his game after the discard,
// at least as high as his winning bid; "Без трех без вистов", where the
// conventions allow it, orders the lowest of them and gives up three tricks.
class GameSelectDialog : public GameDialog {
  Q_OBJECT

 public:
  GameSelectDialog(Variables& v, const OrderOptions& options, QWidget* parent);

  // Valid once the dialog has closed.
  OrderChoice Choice() const { return choice_; }

 private:
  void Choose(int game, bool withoutThree);

  OrderChoice choice_;
};

}  // namespace tarvelin
