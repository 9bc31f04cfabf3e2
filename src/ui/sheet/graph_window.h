#pragma once

#include "ui/dialogs/game_dialog.h"

class QFrame;
class QLabel;

namespace tarvelin {

struct Variables;
class GraphArea;

// frmGraph, "Статистика": the local player's points at the start of every
// deal as a line graph (History up to DealNo), the current points in a box
// level with the graph's end, and the deal numbers under it. The picture is
// worked out from the game state when the window opens and is painted the
// same every time; the window changes nothing.
class GraphWindow : public GameDialog {
  Q_OBJECT

 public:
  // `v` must outlive the window; the key C may repair its conventions, as
  // the conventions box does everywhere.
  explicit GraphWindow(Variables& v, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PlaceValueBox();

  GraphArea* graph_ = nullptr;
  QFrame* valueBox_ = nullptr;
  QLabel* value_ = nullptr;
};

}  // namespace tarvelin
