#pragma once

#include "ui/dialogs/game_dialog.h"

namespace tarvelin {

// frmWhist ("Вист"): the defender whists the ordered game or passes.
class WhistDialog : public GameDialog {
  Q_OBJECT

 public:
  WhistDialog(Variables& v, QWidget* parent);

  // Valid once the dialog has closed.
  bool Whists() const { return whists_; }

 private:
  bool whists_ = false;
};

}  // namespace tarvelin
