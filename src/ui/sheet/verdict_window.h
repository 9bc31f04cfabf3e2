#pragma once

#include "ui/dialogs/game_dialog.h"

namespace tarvelin {

struct Variables;

// "Разбор": what best play says about the deal just played, in a few lines
// (see VerdictText), opened from the score sheet. Changes nothing.
class VerdictWindow : public GameDialog {
  Q_OBJECT

 public:
  VerdictWindow(Variables& v, const QString& text, QWidget* parent = nullptr);
};

// The verdict text of the last deal of the game's record.
QString LastDealVerdictText(const Variables& v);

}  // namespace tarvelin
