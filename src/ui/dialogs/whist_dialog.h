#pragma once

#include "ui/dialogs/game_dialog.h"

namespace tarvelin {

// frmWhist ("Вист"): the defender whists the ordered game or passes; in the
// game for three, where the rules allow it, he may say half a whist.
class WhistDialog : public GameDialog {
  Q_OBJECT

 public:
  WhistDialog(Variables& v, QWidget* parent, bool halfWhist = false);

  // Valid once the dialog has closed.
  bool Whists() const { return whists_; }
  bool HalfWhist() const { return halfWhistChosen_; }

 private:
  bool whists_ = false;
  bool halfWhistChosen_ = false;
};

// frmOpen: the lone whister plays with both defenders' cards face up ("В
// светлую") or each defender his own, unseen ("В темную").
class OpenDialog : public GameDialog {
  Q_OBJECT

 public:
  OpenDialog(Variables& v, QWidget* parent);

  // Valid once the dialog has closed.
  bool Open() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace tarvelin
